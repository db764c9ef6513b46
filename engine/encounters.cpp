// Meeting an enemy after a move, and its announcement.
#include <cstdlib>

#include "lines.h"
#include "random.h"
#include "rules.h"
#include "win1251_literal.h"

namespace rules {

// Every random value is drawn at its own step, in the order of the steps.
Encounter meet_enemy(Tgame& game)
{
    // After 2047 victories the table has no slot left: nobody is met any more.
    if (!has_current_enemy(game))
        return {.met = false};

    const Tgame::CHARACTER& hero = game.hero;
    const std::int32_t type = game.place_map[hero.y][hero.x][hero.district];
    if (random(3) > type)
        return {.met = false};

    Tgame::CHARACTER& enemy = game.enemies[static_cast<std::size_t>(game.kills)];
    // Rows 9 and 10 of the name tables are never drawn.
    enemy.name = game.enemy_names[static_cast<std::size_t>(random(9))];
    enemy.nick = game.enemy_nicks[static_cast<std::size_t>(random(9))];
    enemy.level = random(2) + hero.level + game.difficulty;
    enemy.rank = enemy.level / 2;
    game.update_titles();
    // An enemy of level 18 has exactly 100 health and draws one value fewer.
    const std::int32_t spread = 18 - enemy.level;
    enemy.health = spread == 0 ? 100 : 100 - random(std::abs(spread));
    enemy.defence = random(2) + enemy.level + 1;
    enemy.attack = random(2) + enemy.level + 1;
    enemy.money = random(60) * enemy.level;
    return {.met = true};
}

std::array<std::string, 2> enemy_announcement(const Tgame& game)
{
    using lines::number;
    const Tgame::CHARACTER& enemy = game.enemies[static_cast<std::size_t>(game.kills)];
    std::array<std::string, 2> announcement;
    // The Cyrillic "с" in " уровня с "; the report has a Latin one in the same words.
    lines::assemble(announcement[0], "Тут ошивается "_w, enemy.title, " ", number(enemy.level), " уровня с "_w,
                    number(enemy.health), " жизни, "_w, number(enemy.attack), " атаки, "_w, number(enemy.defence),
                    " защиты"_w);
    lines::assemble(announcement[1], "Имя: "_w, enemy.name, " Прозвище: "_w, enemy.nick);
    return announcement;
}

} // namespace rules

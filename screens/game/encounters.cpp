// Meeting an enemy after a move: who stands in slot `kills`, and its announcement.
#include <cstdlib>

#include "lines.h"
#include "main_unit.h"
#include "random.h"
#include "text.h"
#include "win1251_literal.h"

void TMAIN_FORM::meet_enemy()
{
    att_button->setEnabled(false);
    // After 2047 victories the table has no slot left: nobody is met any more.
    if (game_world.kills >= Tgame::enemy_slots)
        return;

    const Tgame::CHARACTER& hero = game_world.hero;
    const std::int32_t type = game_world.place_map[hero.y][hero.x][hero.district];
    if (platform::random(3) > type)
        return;

    Tgame::CHARACTER& enemy = game_world.enemies[static_cast<std::size_t>(game_world.kills)];
    // Rows 9 and 10 of the name tables are never drawn.
    enemy.name = game_world.enemy_names[static_cast<std::size_t>(platform::random(9))];
    enemy.nick = game_world.enemy_nicks[static_cast<std::size_t>(platform::random(9))];
    enemy.level = platform::random(2) + hero.level + game_world.difficulty;
    enemy.rank = enemy.level / 2;
    game_world.update_titles();
    const std::int32_t spread = 18 - enemy.level;
    enemy.health = spread == 0 ? 100 : 100 - platform::random(std::abs(spread));
    enemy.defence = platform::random(2) + enemy.level + 1;
    enemy.attack = platform::random(2) + enemy.level + 1;
    enemy.money = platform::random(60) * enemy.level;

    announce_enemy();
}

void TMAIN_FORM::announce_enemy()
{
    using lines::number;
    const Tgame::CHARACTER& enemy = game_world.enemies[static_cast<std::size_t>(game_world.kills)];
    lines::assemble(work_line, "Тут ошивается "_w, enemy.title, " ", number(enemy.level), " уровня с "_w,
                    number(enemy.health), " жизни, "_w, number(enemy.attack), " атаки, "_w, number(enemy.defence),
                    " защиты"_w);
    att_button->setEnabled(true);
    show_inside->add_line(platform::from_win1251(work_line));
    lines::assemble(work_line, "Имя: "_w, enemy.name, " Прозвище: "_w, enemy.nick);
    show_inside->add_line(platform::from_win1251(work_line));
}

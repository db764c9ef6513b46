// Fighting the enemy in slot `kills`: one exchange of blows, and the victory's payout.
#include <limits>

#include "rules.h"
#include "rules_data.h"

namespace rules {
namespace {

// A blow's damage. The game never makes a divisor of 0 (the lowest is 3); should one
// appear anyway the blow does nothing rather than crash.
std::int32_t damage(std::int32_t attack, std::int32_t defence)
{
    if (defence == 0 || (defence == -1 && attack == std::numeric_limits<std::int32_t>::min()))
        return 0;
    return attack / defence;
}

Tgame::CHARACTER& current_enemy(Tgame& game)
{
    return game.enemies[static_cast<std::size_t>(game.kills)];
}

} // namespace

bool has_current_enemy(const Tgame& game)
{
    return game.kills >= 0 && game.kills < Tgame::enemy_slots;
}

bool Exchange::ends_automatic_fight() const
{
    return hero_fell || enemy_fell || (hero_loss <= 0 && enemy_loss <= 0);
}

Exchange exchange_blows(Tgame& game)
{
    Tgame::CHARACTER& hero = game.hero;
    Tgame::CHARACTER& enemy = current_enemy(game);
    Exchange blows{};
    blows.hero_loss = damage(enemy.attack, hero.defence + hero.weapon_defence);
    blows.enemy_loss = damage(hero.attack + hero.weapon_attack, enemy.defence);
    hero.health -= blows.hero_loss;
    enemy.health -= blows.enemy_loss;
    blows.hero_fell = hero.health <= 0;
    blows.enemy_fell = enemy.health <= 0;
    return blows;
}

void pay_victory(Tgame& game)
{
    Tgame::CHARACTER& hero = game.hero;
    const Tgame::CHARACTER& enemy = current_enemy(game);
    hero.xp += xp_per_enemy_level * enemy.level;
    // Set, not added: points spent since the last victory come back.
    hero.level_points = hero.xp;
    hero.skill_points = hero.xp;
    hero.respect += enemy.level;
    hero.money += enemy.money;
    game.kills += 1;
}

} // namespace rules

// The notebook's ten buttons: upgrades paid with points, weapons and healing paid with money,
// and the rules by which update_controls opens them.
#include <algorithm>

#include "rules.h"
#include "rules_data.h"

namespace rules {
namespace {

// Takes the 1-based number the buttons use; 0, which new_game stores in hero.weapon for no weapon,
// would wrap to a huge index here.
const Weapon& weapon_number(int weapon)
{
    return weapons[static_cast<std::size_t>(weapon - 1)];
}

const Medicine& medicine_number(int medicine)
{
    return medicines[static_cast<std::size_t>(medicine - 1)];
}

} // namespace

std::int32_t skill_points_needed(const Tgame::CHARACTER& hero)
{
    // The same comparison as can_upgrade_skill, written as a difference, so both must change
    // together: 3 skill_ups and 40 points leave 45 - 40 = 5.
    return skill_points_per_upgrade * hero.skill_ups - hero.skill_points;
}

std::int32_t level_points_needed(const Tgame::CHARACTER& hero)
{
    return level_points_per_level * hero.level - hero.level_points;
}

bool can_upgrade_skill(const Tgame::CHARACTER& hero)
{
    return hero.skill_points >= skill_points_per_upgrade * hero.skill_ups;
}

bool can_level_up(const Tgame::CHARACTER& hero)
{
    return hero.level_points >= level_points_per_level * hero.level;
}

// The weapon held is never sold again.
bool can_buy_weapon(const Tgame::CHARACTER& hero, int weapon)
{
    return hero.money >= weapon_number(weapon).price && hero.weapon != weapon;
}

bool can_heal(const Tgame::CHARACTER& hero, int medicine)
{
    return hero.health < full_health && hero.money >= medicine_number(medicine).price;
}

void upgrade_attack(Tgame& game)
{
    Tgame::CHARACTER& hero = game.hero;
    // The first upgrade opens at 15 points and costs 25, leaving -10; skill_ups is then 2, so
    // skill_points_needed gives 30 + 10 = 40.
    hero.skill_points -= skill_upgrade_cost;
    hero.attack += 1;
    hero.skill_ups += 1;
}

void upgrade_defence(Tgame& game)
{
    Tgame::CHARACTER& hero = game.hero;
    hero.skill_points -= skill_upgrade_cost;
    hero.defence += 1;
    // Attack and defence share this counter, so raising either one moves the threshold of both.
    hero.skill_ups += 1;
}

void level_up(Tgame& game)
{
    Tgame::CHARACTER& hero = game.hero;
    hero.level_points -= level_up_cost;
    hero.level += 1;
    // Integer division: levels 2 and 3 give rank 1, level 4 gives rank 2. The rank must be set
    // before update_titles reads it.
    hero.rank = hero.level / 2;
    game.update_titles();
}

// Bonuses are never added up and nothing is refunded.
void buy_weapon(Tgame& game, int weapon)
{
    Tgame::CHARACTER& hero = game.hero;
    const Weapon& bought = weapon_number(weapon);
    hero.money -= bought.price;
    hero.weapon = weapon;
    hero.weapon_attack = bought.attack;
    hero.weapon_defence = bought.defence;
}

void heal(Tgame& game, int medicine)
{
    Tgame::CHARACTER& hero = game.hero;
    const Medicine& bought = medicine_number(medicine);
    hero.money -= bought.price;
    // Medicine 1 takes health 50 to 85, but 80 to 100 rather than 115.
    hero.health = bought.fills ? full_health : std::min(hero.health + bought.adds, full_health);
}

} // namespace rules

// The notebook's ten buttons: upgrades paid with points, weapons and healing paid with money.
// Their enabled state is the only guard: a first upgrade or level-up may leave the points
// negative (down to -10), as the thresholds allow.
#include <algorithm>

#include "main_unit.h"
#include "shop_tables.h"

void TMAIN_FORM::upg_atClick(QObject*)
{
    Tgame::CHARACTER& hero = game_world.hero;
    hero.skill_points -= shop::skill_upgrade_cost;
    hero.attack += 1;
    hero.skill_ups += 1;
    update_controls();
    show_stats();
}

void TMAIN_FORM::upg_defClick(QObject*)
{
    Tgame::CHARACTER& hero = game_world.hero;
    hero.skill_points -= shop::skill_upgrade_cost;
    hero.defence += 1;
    hero.skill_ups += 1;
    update_controls();
    show_stats();
}

void TMAIN_FORM::upg_levClick(QObject*)
{
    Tgame::CHARACTER& hero = game_world.hero;
    hero.level_points -= shop::level_up_cost;
    hero.level += 1;
    hero.rank = hero.level / 2;
    game_world.update_titles();
    update_controls();
    show_stats();
}

void TMAIN_FORM::buy_weapon(int weapon)
{
    Tgame::CHARACTER& hero = game_world.hero;
    const shop::Weapon& bought = shop::weapons[static_cast<std::size_t>(weapon - 1)];
    hero.money -= bought.price;
    hero.weapon = weapon;
    hero.weapon_attack = bought.attack;
    hero.weapon_defence = bought.defence;
    update_controls();
    show_stats();
}

void TMAIN_FORM::bue_weapon1Click(QObject*) { buy_weapon(1); }
void TMAIN_FORM::bue_weapon2Click(QObject*) { buy_weapon(2); }
void TMAIN_FORM::bue_weapon3Click(QObject*) { buy_weapon(3); }
void TMAIN_FORM::bue_weapon4Click(QObject*) { buy_weapon(4); }

void TMAIN_FORM::bue_medecine1Click(QObject*)
{
    Tgame::CHARACTER& hero = game_world.hero;
    hero.money -= shop::medicine_prices[0];
    hero.health = std::min(hero.health + 35, shop::full_health);
    update_controls();
    show_stats();
}

void TMAIN_FORM::bue_medecine2Click(QObject*)
{
    Tgame::CHARACTER& hero = game_world.hero;
    hero.money -= shop::medicine_prices[1];
    hero.health = std::min(hero.health + 65, shop::full_health);
    update_controls();
    show_stats();
}

void TMAIN_FORM::bue_medecine3Click(QObject*)
{
    Tgame::CHARACTER& hero = game_world.hero;
    hero.money -= shop::medicine_prices[2];
    hero.health = shop::full_health;
    update_controls();
    show_stats();
}

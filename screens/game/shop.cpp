// The notebook's ten buttons: upgrades paid with points, weapons and healing paid with money.
// Their enabled state is the only guard.
#include "main_unit.h"
#include "rules.h"

// Changes the hero through one call into rules, then redraws the controls from game_world. That
// call has to come first: update_controls works out from the new points, money and health which
// buttons stay enabled, and a button left enabled too long would run its rule again unchecked.
void TMAIN_FORM::upg_atClick(QObject*)
{
    rules::upgrade_attack(game_world);
    update_controls();
    show_stats();
}

void TMAIN_FORM::upg_defClick(QObject*)
{
    rules::upgrade_defence(game_world);
    update_controls();
    show_stats();
}

void TMAIN_FORM::upg_levClick(QObject*)
{
    rules::level_up(game_world);
    update_controls();
    show_stats();
}

// Weapon numbers start at 1, the numbering update_controls uses when it asks can_buy_weapon about
// each button.
void TMAIN_FORM::buy_weapon(int weapon)
{
    rules::buy_weapon(game_world, weapon);
    update_controls();
    show_stats();
}

void TMAIN_FORM::heal(int medicine)
{
    rules::heal(game_world, medicine);
    update_controls();
    show_stats();
}

void TMAIN_FORM::bue_weapon1Click(QObject*) { buy_weapon(1); }
void TMAIN_FORM::bue_weapon2Click(QObject*) { buy_weapon(2); }
void TMAIN_FORM::bue_weapon3Click(QObject*) { buy_weapon(3); }
void TMAIN_FORM::bue_weapon4Click(QObject*) { buy_weapon(4); }
void TMAIN_FORM::bue_medecine1Click(QObject*) { heal(1); }
void TMAIN_FORM::bue_medecine2Click(QObject*) { heal(2); }
void TMAIN_FORM::bue_medecine3Click(QObject*) { heal(3); }

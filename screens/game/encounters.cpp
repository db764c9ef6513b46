// Meeting an enemy after a move, and its announcement in the memo.
#include "main_unit.h"
#include "rules.h"
#include "text.h"

void TMAIN_FORM::meet_enemy()
{
    // The attack button ends enabled just when somebody is met. It is set once, not disabled first:
    // a button that stays enabled is then not repainted, nor reported to a screen reader as changed.
    if (rules::meet_enemy(game_world).met)
        announce_enemy();
    else
        att_button->setEnabled(false);
}

void TMAIN_FORM::announce_enemy()
{
    const std::array<std::string, 2> announcement = rules::enemy_announcement(game_world);
    work_line = announcement[0];
    att_button->setEnabled(true);
    show_inside->add_line(platform::from_win1251(work_line));
    work_line = announcement[1];
    show_inside->add_line(platform::from_win1251(work_line));
}

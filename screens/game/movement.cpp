// The four arrow buttons: one cell per click, and across the link road between the districts.
#include "main_unit.h"
#include "rules.h"

void TMAIN_FORM::move_upClick(QObject*)
{
    rules::step(game_world, rules::Direction::up);
    finish_step();
}

void TMAIN_FORM::move_downClick(QObject*)
{
    rules::step(game_world, rules::Direction::down);
    finish_step();
}

void TMAIN_FORM::move_leftClick(QObject*)
{
    rules::step(game_world, rules::Direction::left);
    finish_step();
}

void TMAIN_FORM::move_rightClick(QObject*)
{
    rules::step(game_world, rules::Direction::right);
    finish_step();
}

void TMAIN_FORM::finish_step()
{
    show_stats();
    place_hero_pic();
    update_controls();
    describe_place();
    meet_enemy();
    // After the refresh on purpose: a health above 100 stays on screen until the next one.
    rules::cap_health(game_world);
}

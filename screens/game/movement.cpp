// The four arrow buttons: one cell per click, and across the link road between the districts.
#include "main_unit.h"
#include "rules.h"

void TMAIN_FORM::move_upClick(QObject*) { walk(rules::Direction::up); }
void TMAIN_FORM::move_downClick(QObject*) { walk(rules::Direction::down); }
void TMAIN_FORM::move_leftClick(QObject*) { walk(rules::Direction::left); }
void TMAIN_FORM::move_rightClick(QObject*) { walk(rules::Direction::right); }

void TMAIN_FORM::walk(rules::Direction direction)
{
    rules::step(game_world, direction);
    show_stats();
    place_hero_pic();
    update_controls();
    describe_place();
    meet_enemy();
    // After the refresh on purpose: a health above 100 stays on screen until the next one.
    rules::cap_health(game_world);
}

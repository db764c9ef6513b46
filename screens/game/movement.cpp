// The four arrow buttons: one cell per click, and across the link road of row 7
// between the districts (district 2 lies to the left of district 1).
#include "main_unit.h"

void TMAIN_FORM::move_upClick(QObject*)
{
    game_world.hero.y -= 1;
    finish_step();
}

void TMAIN_FORM::move_downClick(QObject*)
{
    game_world.hero.y += 1;
    finish_step();
}

void TMAIN_FORM::move_leftClick(QObject*)
{
    Tgame::CHARACTER& hero = game_world.hero;
    if (hero.x != 1) {
        hero.x -= 1;
    } else if (hero.y == 7 && hero.district == 1) {
        hero.district = 2;
        hero.x = 10;
    }
    finish_step();
}

void TMAIN_FORM::move_rightClick(QObject*)
{
    Tgame::CHARACTER& hero = game_world.hero;
    if (hero.x != 10) {
        hero.x += 1;
    } else if (hero.y == 7 && hero.district == 2) {
        hero.district = 1;
        hero.x = 1;
    }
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
    if (game_world.hero.health >= 100)
        game_world.hero.health = 100;
}

// Fighting the enemy in slot `kills`: single exchanges, the automatic fight, victory and defeat.
#include <limits>

#include "application.h"
#include "lose.h"
#include "main_unit.h"

namespace {

struct Losses {
    std::int32_t hero;
    std::int32_t enemy;
};

// A blow's damage. The game never makes a divisor of 0 (the lowest is 3); should one
// appear anyway the blow does nothing rather than crash.
std::int32_t damage(std::int32_t attack, std::int32_t defence)
{
    if (defence == 0 || (defence == -1 && attack == std::numeric_limits<std::int32_t>::min()))
        return 0;
    return attack / defence;
}

// One exchange: the enemy strikes first, and both blows are always made.
Losses exchange_blows(Tgame::CHARACTER& hero, Tgame::CHARACTER& enemy)
{
    const Losses losses = {damage(enemy.attack, hero.defence + hero.weapon_defence),
                           damage(hero.attack + hero.weapon_attack, enemy.defence)};
    hero.health -= losses.hero;
    enemy.health -= losses.enemy;
    return losses;
}

bool has_current_enemy()
{
    return game_world.kills >= 0 && game_world.kills < Tgame::enemy_slots;
}

Tgame::CHARACTER& current_enemy()
{
    return game_world.enemies[static_cast<std::size_t>(game_world.kills)];
}

} // namespace

void TMAIN_FORM::att_buttonClick(QObject*)
{
    // Unreachable with a full table (nobody is met then, so the button stays disabled).
    if (!has_current_enemy())
        return;

    auto_but->setEnabled(true);
    TabbedNotebook1->setEnabled(false);
    move_up->setEnabled(false);
    move_down->setEnabled(false);
    move_left->setEnabled(false);
    move_right->setEnabled(false);

    exchange_blows(game_world.hero, current_enemy());
    show_inside->clear_lines();
    show_stats();
    announce_enemy();
    if (game_world.hero.health <= 0)
        show_defeat_screen();
    if (current_enemy().health <= 0)
        win_fight();
    show_stats();
}

void TMAIN_FORM::auto_butClick(QObject*)
{
    if (!has_current_enemy())
        return;

    for (;;) {
        const Losses losses = exchange_blows(game_world.hero, current_enemy());
        show_stats();
        bool over = false;
        if (game_world.hero.health <= 0) {
            over = true;
            show_defeat_screen();
        }
        if (current_enemy().health <= 0) {
            over = true;
            win_fight();
        }
        // An exchange that hurts nobody would repeat for ever: the fight then stays as a
        // single attack leaves it, and only the clock can end it.
        if (over || (losses.hero <= 0 && losses.enemy <= 0))
            return;
    }
}

void TMAIN_FORM::win_fight()
{
    update_controls();
    auto_but->setEnabled(false);
    att_button->setEnabled(false);
    TabbedNotebook1->setEnabled(true);

    Tgame::CHARACTER& hero = game_world.hero;
    const Tgame::CHARACTER& enemy = current_enemy();
    hero.xp += 12 * enemy.level;
    hero.level_points = hero.xp;
    hero.skill_points = hero.xp;
    hero.respect += enemy.level;
    hero.money += enemy.money;
    game_world.kills += 1;

    show_stats();
    update_controls();
}

void TMAIN_FORM::show_defeat_screen()
{
    platform::application()->show_modal(lose_form);
}

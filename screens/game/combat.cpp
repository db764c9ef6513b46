// The fight buttons: single exchanges, the automatic fight, victory and defeat.
#include "application.h"
#include "lose.h"
#include "main_unit.h"
#include "rules.h"

void TMAIN_FORM::att_buttonClick(QObject*)
{
    // Unreachable with a full table (nobody is met then, so the button stays disabled).
    if (!rules::has_current_enemy(game_world))
        return;

    auto_but->setEnabled(true);
    // No shopping or walking once blows are exchanged; win_fight enables the notebook again.
    TabbedNotebook1->setEnabled(false);
    move_up->setEnabled(false);
    move_down->setEnabled(false);
    move_left->setEnabled(false);
    move_right->setEnabled(false);

    const rules::Exchange blows = rules::exchange_blows(game_world);
    // The memo is emptied before announce_enemy adds its two lines, so repeated blows do not pile
    // them up.
    show_inside->clear_lines();
    show_stats();
    announce_enemy();
    if (blows.hero_fell)
        show_defeat_screen();
    // Has to come after announce_enemy, which enables the attack button that win_fight disables.
    if (blows.enemy_fell)
        win_fight();
    show_stats();
}

void TMAIN_FORM::auto_butClick(QObject*)
{
    if (!rules::has_current_enemy(game_world))
        return;

    for (;;) {
        const rules::Exchange blows = rules::exchange_blows(game_world);
        show_stats();
        if (blows.hero_fell)
            show_defeat_screen();
        if (blows.enemy_fell)
            win_fight();
        // Checked last, so the exchange that ends the fight is still shown and settled.
        if (blows.ends_automatic_fight())
            return;
    }
}

void TMAIN_FORM::win_fight()
{
    update_controls();
    auto_but->setEnabled(false);
    att_button->setEnabled(false);
    TabbedNotebook1->setEnabled(true);
    rules::pay_victory(game_world);
    show_stats();
    // Updated again because the first update ran before the reward was paid.
    update_controls();
}

void TMAIN_FORM::show_defeat_screen()
{
    platform::application()->show_modal(lose_form);
}

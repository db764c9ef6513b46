// Shared set-up of the game screen tests: the screens the rules show, a new game without
// showing the window, the hero put on a cell, and the memo's lines as game bytes.
#pragma once

#include <QStringList>
#include <QTest>
#include <string>
#include <vector>

#include "application.h"
#include "lose.h"
#include "main_unit.h"
#include "random.h"
#include "start_up.h"
#include "text.h"
#include "tgame.h"
#include "win.h"
#include "win1251_literal.h"

namespace game_test {

// Creates the screens once per test program, as start-up does.
inline void create_screens()
{
    if (MAIN_FORM)
        return;
    // An exception escaping a handler fails the test instead of waiting in an error box.
    platform::set_error_box([](const QString& message) { QTest::qFail(qPrintable(message), __FILE__, __LINE__); });
    ::create_screens(*platform::application());
}

// A new game as FormShow starts it, without touching the clock label or the timer.
inline void new_game()
{
    game_world.new_game(1);
    game_world.update_titles();
    game_world.hero.name = "Вася"_w;
    game_world.hero.nick = "Pupkin"_w;
    rules::script_random({});
    MAIN_FORM->att_button->setEnabled(false);
    MAIN_FORM->auto_but->setEnabled(false);
    MAIN_FORM->TabbedNotebook1->setEnabled(true);
    MAIN_FORM->show_inside->clear_lines();
    MAIN_FORM->show_stats();
    MAIN_FORM->place_hero_pic();
    MAIN_FORM->update_controls();
}

// Puts the hero on a cell and refreshes the buttons, as a step there would.
inline void put_hero(int x, int y, int district)
{
    game_world.hero.x = x;
    game_world.hero.y = y;
    game_world.hero.district = district;
    MAIN_FORM->place_hero_pic();
    MAIN_FORM->update_controls();
}

// Puts an announced enemy into slot `kills` with the hero in the alley at column 4, row 2,
// as an encounter there leaves things.
inline Tgame::CHARACTER& face_enemy(int level, int health, int attack, int defence, int money = 0)
{
    put_hero(4, 2, 1);
    Tgame::CHARACTER& enemy = game_world.enemies[static_cast<std::size_t>(game_world.kills)];
    enemy.name = game_world.enemy_names[0];
    enemy.nick = game_world.enemy_nicks[0];
    enemy.level = level;
    enemy.rank = level / 2;
    game_world.update_titles();
    enemy.health = health;
    enemy.attack = attack;
    enemy.defence = defence;
    enemy.money = money;
    MAIN_FORM->att_button->setEnabled(true);
    return enemy;
}

inline std::string bytes(const QString& text)
{
    return platform::to_win1251(text);
}

inline std::vector<std::string> lines_of(const platform::Memo* memo)
{
    std::vector<std::string> out;
    for (const QString& line : memo->lines())
        out.push_back(bytes(line));
    return out;
}

inline std::string slot_text(const Tgame::CHARACTER& c)
{
    return c.name + "/" + c.nick + "/" + c.title + "/" + std::to_string(c.level) + "/" + std::to_string(c.rank) + "/"
        + std::to_string(c.health) + "/" + std::to_string(c.attack) + "/" + std::to_string(c.defence) + "/"
        + std::to_string(c.money);
}

// A mask of enabled states, one character per control: its letter when enabled, '-' when not.
inline QString enabled_mask(std::initializer_list<std::pair<QWidget*, char>> controls)
{
    QString mask;
    for (const auto& [control, letter] : controls)
        mask += control->isEnabled() ? QLatin1Char(letter) : QLatin1Char('-');
    return mask;
}

inline QString move_mask()
{
    return enabled_mask({{MAIN_FORM->move_up, 'U'},
                         {MAIN_FORM->move_down, 'D'},
                         {MAIN_FORM->move_left, 'L'},
                         {MAIN_FORM->move_right, 'R'}});
}

inline QString weapon_mask()
{
    return enabled_mask({{MAIN_FORM->bue_weapon1, '1'},
                         {MAIN_FORM->bue_weapon2, '2'},
                         {MAIN_FORM->bue_weapon3, '3'},
                         {MAIN_FORM->bue_weapon4, '4'}});
}

inline QString medicine_mask()
{
    return enabled_mask({{MAIN_FORM->bue_medecine1, '1'}, {MAIN_FORM->bue_medecine2, '2'}, {MAIN_FORM->bue_medecine3, '3'}});
}

// The fight controls: A attack, F automatic fight, N notebook, M all four moves.
inline QString fight_mask()
{
    const bool moves = MAIN_FORM->move_up->isEnabled() || MAIN_FORM->move_down->isEnabled()
        || MAIN_FORM->move_left->isEnabled() || MAIN_FORM->move_right->isEnabled();
    QString mask = enabled_mask(
        {{MAIN_FORM->att_button, 'A'}, {MAIN_FORM->auto_but, 'F'}, {MAIN_FORM->TabbedNotebook1, 'N'}});
    return mask + (moves ? QLatin1Char('M') : QLatin1Char('-'));
}

} // namespace game_test

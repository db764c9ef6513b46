// Playing the game screen from the keyboard: the arrows walk as the move buttons' clicks do, F5 and
// F6 fight, F1 to F3 open the notebook's pages, Enter and Space press the focused button, Tab and
// Shift+Tab go round the screen in its tab order, the focused control has its keys first, and a
// disabled button hands the focus on.
#include <QApplication>
#include <QTabBar>

#include "game_test_support.h"
#include "test_main.h"

using namespace game_test;

namespace {

QWidget* control(const QString& name)
{
    return MAIN_FORM->findChild<QWidget*>(name);
}

QString focus_name()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("nothing");
}

void press(int key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(MAIN_FORM->windowHandle(), Qt::Key(key), modifiers);
}

std::int64_t draws_at_start = 0;

// A new game with the hero on the cell, the focus on the named control and the same draws ahead.
void start_at(int district, int x, int y, const QString& focus)
{
    new_game();
    put_hero(x, y, district);
    draws_at_start = rules::random_draws();
    rules::seed_random(2007);
    rules::script_random({5, 3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9});
    control(focus)->setFocus(Qt::OtherFocusReason);
}

// All that a step may change: the cell, the memo, the enemy met, the buttons and the draws used.
QString game_state()
{
    const Tgame::CHARACTER& hero = game_world.hero;
    return QStringLiteral("%1:%2,%3 health %4 | %5 | %6 | %7 %8 | draws %9")
        .arg(hero.district)
        .arg(hero.x)
        .arg(hero.y)
        .arg(hero.health)
        .arg(MAIN_FORM->show_inside->lines().join(QLatin1Char('/')))
        .arg(platform::from_win1251(slot_text(game_world.enemies[static_cast<std::size_t>(game_world.kills)])))
        .arg(move_mask())
        .arg(fight_mask())
        .arg(rules::random_draws() - draws_at_start);
}

// An announced enemy of level 2 in slot `kills`, the hero in the alley at column 4, row 2, at full health.
void face_enemy(int health)
{
    game_test::face_enemy(2, health, 6, 2);
    game_world.hero.health = 100;
}

} // namespace

class GameKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        create_screens();
        MAIN_FORM->show();
        MAIN_FORM->Timer1->set_enabled(false);
        MAIN_FORM->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MAIN_FORM));
    }

    void init()
    {
        MAIN_FORM->TabbedNotebook1->setEnabled(true);
        MAIN_FORM->TabbedNotebook1->set_current_page(0);
    }

    void arrow_keys_walk_as_clicks_data()
    {
        QTest::addColumn<int>("district");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("walks");
        QTest::addColumn<QString>("focus_after");
        QTest::newRow("up from the start") << 1 << 3 << 2 << int(Qt::Key_Up) << "move_up" << "move_down" << true
                                           << "move_down";
        QTest::newRow("down, the focus on another arrow")
            << 1 << 3 << 2 << int(Qt::Key_Down) << "move_down" << "move_left" << true << "move_left";
        QTest::newRow("up, the focus on the tabs, which keep only Left and Right")
            << 1 << 3 << 2 << int(Qt::Key_Up) << "move_up" << "TabbedNotebook1_tabs" << true << "TabbedNotebook1_tabs";
        QTest::newRow("up into the top row: off the arrow up, never onto the arrow down")
            << 1 << 3 << 2 << int(Qt::Key_Up) << "move_up" << "move_up" << true << "move_right";
        QTest::newRow("left into district 2: off the arrow up, never onto the arrow right")
            << 1 << 1 << 7 << int(Qt::Key_Left) << "move_left" << "move_up" << true << "move_left";
        QTest::newRow("right back into district 1") << 2 << 10 << 7 << int(Qt::Key_Right) << "move_right" << "move_left"
                                                    << true << "move_left";
        QTest::newRow("down into a house: the button is disabled")
            << 1 << 3 << 3 << int(Qt::Key_Down) << "move_down" << "move_up" << false << "move_up";
        QTest::newRow("left off column 1 at row 5") << 1 << 1 << 5 << int(Qt::Key_Left) << "move_left" << "move_down"
                                                    << false << "move_down";
        QTest::newRow("down with the focus in the description, which keeps its arrows")
            << 1 << 3 << 2 << int(Qt::Key_Down) << "move_down" << "show_inside" << false << "show_inside";
    }

    // An arrow key does what a click on its move button does, wherever the focus is but in the
    // description, and only while the button is enabled. The focus stays where it was, unless the
    // step disables the control that has it: then it goes on, never to the arrow opposite the key.
    void arrow_keys_walk_as_clicks()
    {
        QFETCH(int, district);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, key);
        QFETCH(QString, button);
        QFETCH(QString, focus);
        QFETCH(bool, walks);
        QFETCH(QString, focus_after);

        start_at(district, x, y, focus);
        const QString before = game_state();
        press(key);
        const QString by_key = game_state();
        QCOMPARE(focus_name(), focus_after);

        start_at(district, x, y, focus);
        QTest::mouseClick(control(button), Qt::LeftButton);
        const QString by_click = game_state();

        if (walks) {
            QCOMPARE(by_key, by_click);
            QVERIFY(by_key != before);
        } else {
            QCOMPARE(by_key, before);
        }
    }

    // Left and Right on the notebook's tabs turn its pages, as on every tab bar, and walk nobody;
    // Up and Down there walk.
    void the_tabs_keep_left_and_right()
    {
        start_at(1, 3, 2, QStringLiteral("TabbedNotebook1_tabs"));
        const QString state = game_state();
        press(Qt::Key_Right);
        QCOMPARE(MAIN_FORM->TabbedNotebook1->current_page(), 1);
        press(Qt::Key_Right);
        press(Qt::Key_Left);
        QCOMPARE(MAIN_FORM->TabbedNotebook1->current_page(), 1);
        QCOMPARE(game_state(), state);
        QCOMPARE(focus_name(), QStringLiteral("TabbedNotebook1_tabs"));
        press(Qt::Key_Down);
        QCOMPARE(game_world.hero.y, 3);
    }

    void a_disabled_button_hands_the_focus_on_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("enemy_health");  // 0: nobody to fight
        QTest::addColumn<QString>("then");
        QTest::newRow("down into the dead end at 3,3: the next arrow")
            << "move_down" << int(Qt::Key_Down) << 0 << "move_right";
        QTest::newRow("Space on the arrow into the dead end") << "move_down" << int(Qt::Key_Space) << 0 << "move_right";
        QTest::newRow("Enter on the arrow into the dead end") << "move_down" << int(Qt::Key_Return) << 0 << "move_right";
        QTest::newRow("left into the alley at 2,2: round to the arrow down")
            << "move_left" << int(Qt::Key_Left) << 0 << "move_down";
        QTest::newRow("the attack that wins: round to the first arrow") << "move_up" << int(Qt::Key_F5) << 1 << "move_up";
        QTest::newRow("Enter on the attack that wins") << "att_button" << int(Qt::Key_Return) << 1 << "move_up";
        QTest::newRow("the attack that goes on: off the disabled arrow to the attack button")
            << "move_up" << int(Qt::Key_F5) << 100 << "att_button";
    }

    // When the button with the focus becomes disabled, the focus goes to the next button that can
    // take it, another arrow first, and never into the description, where a key would be typed.
    void a_disabled_button_hands_the_focus_on()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, enemy_health);
        QFETCH(QString, then);

        start_at(1, 3, 2, focus == QLatin1String("att_button") ? QStringLiteral("move_up") : focus);
        if (enemy_health > 0) {
            face_enemy(enemy_health);
            control(focus)->setFocus(Qt::OtherFocusReason);
        }
        const QStringList memo = MAIN_FORM->show_inside->lines();
        press(key);
        QCOMPARE(focus_name(), then);
        if (enemy_health == 0)
            QVERIFY(MAIN_FORM->show_inside->lines() != memo);  // the step was made
        press(Qt::Key_X);
        QVERIFY(!MAIN_FORM->show_inside->lines().join(QString()).contains(QLatin1Char('x')));
    }

    void fight_keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("enemy");
        QTest::addColumn<bool>("attacked_before");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("after");
        // Hero: attack 4 against defence 2, so 2 a blow; the enemy's 6 against defence 3, 2 a blow.
        QTest::newRow("F5 attacks") << int(Qt::Key_F5) << true << false << "move_up"
                                    << "enemy 8, hero 98, kills 0, focus att_button";
        QTest::newRow("F5 with nobody to attack") << int(Qt::Key_F5) << false << false << "move_up"
                                                  << "enemy 10, hero 100, kills 0, focus move_up";
        QTest::newRow("F6 fights to the end") << int(Qt::Key_F6) << true << true << "att_button"
                                              << "enemy 0, hero 90, kills 1, focus move_up";
        QTest::newRow("F6 before the first attack does nothing")
            << int(Qt::Key_F6) << true << false << "move_up" << "enemy 10, hero 100, kills 0, focus move_up";
        QTest::newRow("F7 is no key of the game") << int(Qt::Key_F7) << true << true << "att_button"
                                                  << "enemy 8, hero 98, kills 0, focus att_button";
    }

    // F5 presses the attack button and F6 the automatic fight, each only while it is enabled.
    void fight_keys()
    {
        QFETCH(int, key);
        QFETCH(bool, enemy);
        QFETCH(bool, attacked_before);
        QFETCH(QString, focus);
        QFETCH(QString, after);

        start_at(1, 3, 2, QStringLiteral("move_up"));
        Tgame::CHARACTER& foe = game_world.enemies[0];
        foe.health = 10;
        if (enemy)
            face_enemy(10);
        if (attacked_before)
            MAIN_FORM->att_buttonClick(MAIN_FORM->att_button);
        control(focus)->setFocus(Qt::OtherFocusReason);
        press(key);
        QCOMPARE(QStringLiteral("enemy %1, hero %2, kills %3, focus %4")
                     .arg(foe.health)
                     .arg(game_world.hero.health)
                     .arg(game_world.kills)
                     .arg(focus_name()),
                 after);
    }

    void page_keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("notebook_enabled");
        QTest::addColumn<int>("money");
        QTest::addColumn<int>("weapon");
        QTest::addColumn<int>("skill_points");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("then");
        QTest::newRow("F2: the weapons page, the crowbar") << int(Qt::Key_F2) << "move_up" << true << 500 << 0 << 0 << 1
                                                           << "bue_weapon1";
        QTest::newRow("F2 with the crowbar held: the shield") << int(Qt::Key_F2) << "move_up" << true << 500 << 1 << 0
                                                              << 1 << "bue_weapon2";
        QTest::newRow("F1 with points: the attack upgrade") << int(Qt::Key_F1) << "bue_weapon1" << true << 500 << 0 << 15
                                                            << 0 << "upg_at";
        QTest::newRow("F3 with nothing to buy: the focus stays") << int(Qt::Key_F3) << "move_up" << true << 500 << 0 << 0
                                                                 << 2 << "move_up";
        // Not the tabs, which would take the next Left or Right from the hero.
        QTest::newRow("F3 from the weapons page with nothing to buy: nowhere")
            << int(Qt::Key_F3) << "bue_weapon1" << true << 500 << 0 << 0 << 2 << "nothing";
        QTest::newRow("F2 during a fight: nothing") << int(Qt::Key_F2) << "move_up" << false << 500 << 0 << 0 << 0
                                                    << "move_up";
        QTest::newRow("F4 is no page key") << int(Qt::Key_F4) << "move_up" << true << 500 << 0 << 0 << 0 << "move_up";
    }

    // F1, F2 and F3 open the notebook's pages while the notebook is enabled, and put the focus on
    // the page's first button that can be pressed.
    void page_keys()
    {
        QFETCH(int, key);
        QFETCH(QString, focus);
        QFETCH(bool, notebook_enabled);
        QFETCH(int, money);
        QFETCH(int, weapon);
        QFETCH(int, skill_points);
        QFETCH(int, page);
        QFETCH(QString, then);

        start_at(1, 3, 2, QStringLiteral("move_up"));
        game_world.hero.money = money;
        game_world.hero.weapon = weapon;
        game_world.hero.skill_points = skill_points;
        MAIN_FORM->update_controls();
        MAIN_FORM->TabbedNotebook1->set_current_page(focus.startsWith(QLatin1String("bue_weapon")) ? 1 : 0);
        control(focus)->setFocus(Qt::OtherFocusReason);
        MAIN_FORM->TabbedNotebook1->setEnabled(notebook_enabled);
        const QString state = game_state();
        press(key);
        QCOMPARE(MAIN_FORM->TabbedNotebook1->current_page(), page);
        QCOMPARE(focus_name(), then);
        QCOMPARE(game_state(), state);  // a page key buys nothing
        MAIN_FORM->TabbedNotebook1->setEnabled(true);
        MAIN_FORM->TabbedNotebook1->set_current_page(0);
    }

    void tab_goes_round_data()
    {
        QTest::addColumn<bool>("everything_enabled");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QStringList>("visits");
        const QStringList all = {"move_down", "move_right", "move_left", "show_inside", "att_button", "auto_but",
                                 "TabbedNotebook1_tabs", "upg_at", "upg_def", "upg_lev", "move_up"};
        QStringList all_back;
        for (qsizetype i = all.size() - 2; i >= 0; --i)
            all_back << all[i];
        all_back << "move_up";
        QTest::newRow("Tab, everything enabled") << true << false << all;
        QTest::newRow("Shift+Tab, everything enabled") << true << true << all_back;
        QTest::newRow("Tab, no enemy and nothing to buy")
            << false << false
            << QStringList{"move_down", "move_right", "move_left", "show_inside", "TabbedNotebook1_tabs", "move_up"};
    }

    // Tab and Shift+Tab go round the screen in its tab order, through the description without typing
    // into it, past disabled buttons and the hidden pages.
    void tab_goes_round()
    {
        QFETCH(bool, everything_enabled);
        QFETCH(bool, backwards);
        QFETCH(QStringList, visits);

        start_at(1, 3, 2, QStringLiteral("move_up"));
        if (everything_enabled) {
            game_world.hero.skill_points = 15;
            game_world.hero.level_points = 40;
            MAIN_FORM->update_controls();
            MAIN_FORM->att_button->setEnabled(true);
            MAIN_FORM->auto_but->setEnabled(true);
        }
        const QStringList memo = MAIN_FORM->show_inside->lines();
        QStringList seen;
        for (qsizetype i = 0; i < visits.size(); ++i) {
            if (backwards)
                press(Qt::Key_Backtab, Qt::ShiftModifier);
            else
                press(Qt::Key_Tab);
            seen << focus_name();
        }
        QCOMPARE(seen, visits);
        QCOMPARE(MAIN_FORM->show_inside->lines(), memo);
    }

    void enter_and_space_press_the_focused_button_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("after");
        QTest::newRow("Return on the arrow down") << "move_down" << int(Qt::Key_Return) << Qt::KeyboardModifiers()
                                                  << "1:3,3 attack 4";
        QTest::newRow("Enter of the keypad on the arrow down")
            << "move_down" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "1:3,3 attack 4";
        QTest::newRow("Space on the arrow down") << "move_down" << int(Qt::Key_Space) << Qt::KeyboardModifiers()
                                                 << "1:3,3 attack 4";
        QTest::newRow("Return on the attack upgrade") << "upg_at" << int(Qt::Key_Return) << Qt::KeyboardModifiers()
                                                      << "1:3,2 attack 5";
        QTest::newRow("Ctrl+Return presses nothing") << "move_down" << int(Qt::Key_Return)
                                                     << Qt::KeyboardModifiers(Qt::ControlModifier) << "1:3,2 attack 4";
    }

    // Enter, like Space, presses the button that has the focus.
    void enter_and_space_press_the_focused_button()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, after);

        start_at(1, 3, 2, QStringLiteral("move_up"));
        game_world.hero.skill_points = 15;
        MAIN_FORM->update_controls();
        control(button)->setFocus(Qt::OtherFocusReason);
        press(key, modifiers);
        const Tgame::CHARACTER& hero = game_world.hero;
        QCOMPARE(QStringLiteral("%1:%2,%3 attack %4").arg(hero.district).arg(hero.x).arg(hero.y).arg(hero.attack), after);
    }

    // Each key is named in the tooltip of what it presses, in Russian.
    void tooltips_name_the_keys()
    {
        QCOMPARE(MAIN_FORM->move_up->toolTip(), QStringLiteral("Шаг вверх (стрелка вверх)"));
        QCOMPARE(MAIN_FORM->move_down->toolTip(), QStringLiteral("Шаг вниз (стрелка вниз)"));
        QCOMPARE(MAIN_FORM->move_right->toolTip(), QStringLiteral("Шаг вправо (стрелка вправо)"));
        QCOMPARE(MAIN_FORM->move_left->toolTip(), QStringLiteral("Шаг влево (стрелка влево)"));
        QCOMPARE(MAIN_FORM->att_button->toolTip(), QStringLiteral("Один обмен ударами (F5)"));
        QCOMPARE(MAIN_FORM->auto_but->toolTip(), QStringLiteral("Бой до конца (F6)"));
        const QTabBar* tabs = MAIN_FORM->TabbedNotebook1->tabs();
        QCOMPARE(tabs->tabToolTip(0), QStringLiteral("Улучшения и уровень (F1)"));
        QCOMPARE(tabs->tabToolTip(1), QStringLiteral("Покупка оружия (F2)"));
        QCOMPARE(tabs->tabToolTip(2), QStringLiteral("Лечение (F3)"));
    }
};

BRUSVEL_TEST_MAIN(GameKeyboardTest)
#include "keyboard_test.moc"

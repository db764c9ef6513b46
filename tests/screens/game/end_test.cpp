// The rules that end in a modal showing: the defeat screen in a fight, the end of the game at
// 0:00 (also above the defeat screen) and a whole game to the saved report.
//
// A showing ends only when the application terminates, and a terminated application shows nothing
// again, so each test needs a process of its own: CTest runs them one per process.
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "game_test_support.h"
#include "test_main.h"

using namespace game_test;

namespace {

// Runs `check` inside the next modal showing and then terminates the application, which ends
// that showing and every one around it; `ran` tells that it got there.
void inside_next_showing(bool& ran, std::function<void()> check)
{
    QTimer::singleShot(0, [&ran, check = std::move(check)] {
        ran = true;
        check();  // a failed comparison returns from here, and the showing still ends
        platform::application()->terminate();
    });
}

// Starts a game as the main menu does, by showing the game screen.
void show_game_screen(std::string_view name, std::string_view nick)
{
    MAIN_FORM->entered_name = name;
    MAIN_FORM->entered_nick = nick;
    MAIN_FORM->show();
}

// An announced enemy of level 3 with 50 roubles in slot `kills`, the hero in the alley at column 4, row 2.
Tgame::CHARACTER& face_enemy(int health, int attack, int defence)
{
    return game_test::face_enemy(3, health, attack, defence, 50);
}

} // namespace

class GameEndTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        create_screens();
    }

    void init()
    {
        if (platform::application()->terminated())
            QSKIP("needs an application of its own; CTest runs each of these tests in its own process");
    }

    // The game ends on exactly the 300th tick: the report is written once into the results screen,
    // the clock stops, the game screen hides and the results screen is shown; after that showing the
    // label is completed to 0:00.
    void game_ends_on_tick_300()
    {
        show_game_screen("Вася"_w, "Pupkin"_w);
        for (int tick = 1; tick < 300; ++tick)
            MAIN_FORM->Timer1Timer(MAIN_FORM->Timer1);
        QCOMPARE(MAIN_FORM->TIME_MACHINE->text(), QStringLiteral("0:01"));
        QVERIFY(MAIN_FORM->Timer1->isActive());
        QVERIFY(Win_Form->Memo1->lines().isEmpty());

        bool ran = false;
        inside_next_showing(ran, [] {
            QVERIFY(Win_Form->isVisible());
            QVERIFY(!MAIN_FORM->isVisible());
            QVERIFY(!MAIN_FORM->Timer1->isActive());
            QCOMPARE(platform::application()->modal_depth(), 1);
            QCOMPARE(MAIN_FORM->TIME_MACHINE->text(), QStringLiteral("0:0"));
            QCOMPARE(Win_Form->Memo1->lines().size(), 24);
        });
        MAIN_FORM->Timer1Timer(MAIN_FORM->Timer1);
        QVERIFY(ran);
        QCOMPARE(MAIN_FORM->TIME_MACHINE->text(), QStringLiteral("0:00"));
        QCOMPARE(Win_Form->Memo1->lines().size(), 24);
        QCOMPARE(Win_Form->Memo1->lines().value(2), QStringLiteral("Имя игрока: Вася"));
        QVERIFY(!MAIN_FORM->Timer1->isActive());
        QCOMPARE(game_world.minutes_left, 0);
        QCOMPARE(game_world.seconds_left, 0);
    }

    // While the defeat screen is up the clock runs on; at 0:00 the report, with the hero's health at
    // or below 0, opens the results screen above the defeat screen. The fight handler then finishes.
    void report_written_under_the_defeat_screen()
    {
        show_game_screen("Вася"_w, "Pupkin"_w);
        game_world.minutes_left = 0;
        game_world.seconds_left = 1;
        game_world.hero.health = 2;
        face_enemy(100, 9, 5);  // 9 / 3 takes 3 from the hero; 4 / 5 takes nothing from the enemy

        bool defeat_ran = false;
        bool results_ran = false;
        inside_next_showing(defeat_ran, [&results_ran] {
            QVERIFY(lose_form->isVisible());
            QCOMPARE(game_world.hero.health, -1);
            inside_next_showing(results_ran, [] {
                QCOMPARE(platform::application()->modal_depth(), 2);
                QVERIFY(Win_Form->isVisible() && lose_form->isVisible());
                QCOMPARE(QApplication::activeModalWidget(), Win_Form);
                QCOMPARE(Win_Form->Memo1->lines().value(12), QStringLiteral("Здоровье: -1"));
            });
            MAIN_FORM->Timer1Timer(MAIN_FORM->Timer1);  // the tick the defeat screen's loop delivers
        });
        MAIN_FORM->att_buttonClick(MAIN_FORM->att_button);
        QVERIFY(defeat_ran && results_ran);
        QCOMPARE(MAIN_FORM->TIME_MACHINE->text(), QStringLiteral("0:00"));
        QCOMPARE(Win_Form->Memo1->lines().size(), 24);
        QCOMPARE(game_world.kills, 0);
        QCOMPARE(fight_mask(), QStringLiteral("AF--"));
        QCOMPARE(MAIN_FORM->health_c->text(), QStringLiteral("-1"));
    }

    // When hero and enemy fall in the same exchange, the defeat screen comes first; when its showing
    // ends, the victory steps are still carried out.
    void defeat_screen_before_the_victory()
    {
        show_game_screen("Вася"_w, "Pupkin"_w);
        MAIN_FORM->Timer1->set_enabled(false);
        game_world.hero.health = 2;
        game_world.hero.attack = 30;
        face_enemy(5, 9, 3);  // 9 / 3 takes 3 from the hero, 30 / 3 takes 10 from the enemy

        bool ran = false;
        inside_next_showing(ran, [] {
            QVERIFY(lose_form->isVisible());
            QCOMPARE(game_world.kills, 0);
            QCOMPARE(game_world.hero.xp, 0);
            QCOMPARE(MAIN_FORM->show_inside->lines().value(0),
                     QStringLiteral("Тут ошивается Барыга 3 уровня с -5 жизни, 9 атаки, 3 защиты"));
        });
        MAIN_FORM->att_buttonClick(MAIN_FORM->att_button);
        QVERIFY(ran);
        QCOMPARE(game_world.hero.health, -1);
        QCOMPARE(game_world.kills, 1);
        QCOMPARE(game_world.hero.xp, 36);
        QCOMPARE(game_world.hero.money, 90 + 50);
        QCOMPARE(fight_mask(), QStringLiteral("--NM"));
    }

    // An automatic fight in which the hero falls and the enemy stands ends at the defeat screen:
    // no further exchange and no victory; the fight stays as it was.
    void automatic_fight_ends_at_the_defeat()
    {
        show_game_screen("Вася"_w, "Pupkin"_w);
        MAIN_FORM->Timer1->set_enabled(false);
        game_world.hero.health = 10;
        face_enemy(100, 9, 5);  // 3 off the hero per exchange, nothing off the enemy
        MAIN_FORM->att_buttonClick(MAIN_FORM->att_button);
        QCOMPARE(game_world.hero.health, 7);

        bool ran = false;
        inside_next_showing(ran, [] {
            QVERIFY(lose_form->isVisible());
            QCOMPARE(game_world.hero.health, -2);
            QCOMPARE(MAIN_FORM->health_c->text(), QStringLiteral("-2"));
        });
        MAIN_FORM->auto_butClick(MAIN_FORM->auto_but);
        QVERIFY(ran);
        QCOMPARE(game_world.hero.health, -2);
        QCOMPARE(game_world.enemies[0].health, 100);
        QCOMPARE(game_world.kills, 0);
        QCOMPARE(fight_mask(), QStringLiteral("AF--"));
        QCOMPARE(MAIN_FORM->show_inside->lines().value(0),
                 QStringLiteral("Тут ошивается Барыга 3 уровня с 100 жизни, 9 атаки, 5 защиты"));
    }

    // A whole game through the buttons: walking, two fights won, purchases, a third fight left
    // unfinished, five minutes of clock, and the report saved by the results screen's button.
    void whole_game()
    {
        rules::script_random({
            1,                             // the start road's description
            1, 0, 3, 4, 0, 5, 0, 1, 30,    // right into the alley: a level 2 enemy
            3, 2,                          // down onto a road: nobody
            0, 1, 8, 5, 1, 14, 1, 0, 59,   // right along the road: a level 3 enemy
            2, 0, 6, 1, 0, 0, 0, 1, 12,    // up onto a road: another level 3 enemy
        });
        const auto draws = rules::random_draws();
        show_game_screen("Вася"_w, "Pupkin"_w);

        const std::vector<QAbstractButton*> clicks = {
            MAIN_FORM->move_right, MAIN_FORM->att_button, MAIN_FORM->auto_but,  // the first enemy falls
            MAIN_FORM->bue_medecine3, MAIN_FORM->upg_at,
            MAIN_FORM->move_down, MAIN_FORM->move_right, MAIN_FORM->att_button, MAIN_FORM->auto_but,
            MAIN_FORM->bue_weapon1, MAIN_FORM->bue_medecine1, MAIN_FORM->upg_lev, MAIN_FORM->upg_def,
            MAIN_FORM->move_up, MAIN_FORM->att_button,                          // this one stays
        };
        for (QAbstractButton* button : clicks) {
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
            button->click();
        }
        QCOMPARE(rules::random_draws() - draws, 30);
        QCOMPARE(game_world.kills, 2);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Брусвель.txt"));
        platform::SaveDialog::set_answer([&path](const platform::SaveDialog&) { return std::optional<QString>(path); });
        for (int tick = 1; tick < 300; ++tick)
            MAIN_FORM->Timer1Timer(MAIN_FORM->Timer1);
        bool ran = false;
        inside_next_showing(ran, [] { Win_Form->BitBtn1->click(); });
        MAIN_FORM->Timer1Timer(MAIN_FORM->Timer1);
        QVERIFY(ran);

        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QFile expected(QFINDTESTDATA("whole_game_report.txt"));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), expected.readAll());
    }
};

BRUSVEL_TEST_MAIN(GameEndTest)
#include "end_test.moc"

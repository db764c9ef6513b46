// Meeting enemies after a move, as the screen shows it: the attack button, the two announcement
// lines under the place description, and the draws a move makes. The enemy's values by level are
// in tests/engine/encounters_test.cpp.
#include "game_test_support.h"
#include "test_main.h"

using namespace game_test;

namespace {

// Counts the changes of enabled state that a control is told of (and a screen reader with it).
class EnabledChanges : public QObject {
public:
    explicit EnabledChanges(QWidget* control) { control->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange)
            ++count;
        return false;
    }
};

// The alley at column 4, row 2 of district 1, next to the start cell.
void stand_in_alley()
{
    put_hero(4, 2, 1);
}

} // namespace

class GameEncountersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        create_screens();
    }

    void odds_by_place_data()
    {
        QTest::addColumn<int>("x");  // district 1, row 2: "#.=.===..="
        QTest::addColumn<int>("r");
        QTest::addColumn<bool>("met");
        QTest::newRow("road, r 0") << 3 << 0 << true;
        QTest::newRow("road, r 1") << 3 << 1 << true;
        QTest::newRow("road, r 2") << 3 << 2 << false;
        QTest::newRow("alley, r 0") << 4 << 0 << true;
        QTest::newRow("alley, r 2") << 4 << 2 << true;
        QTest::newRow("alley, raw 2147483647") << 4 << 2147483647 << true;  // random(3) = 1
    }

    // An enemy is met when r = random(3) is not greater than the place type; otherwise nothing
    // more is drawn and the slot stays as it was.
    void odds_by_place()
    {
        QFETCH(int, x);
        QFETCH(int, r);
        QFETCH(bool, met);
        new_game();
        put_hero(x, 2, 1);
        MAIN_FORM->att_button->setEnabled(true);
        const std::string before = slot_text(game_world.enemies[0]);
        rules::script_random({r, 0, 0, 0, 0, 0, 0, 0});
        const auto draws = rules::random_draws();
        const EnabledChanges changes(MAIN_FORM->att_button);
        MAIN_FORM->meet_enemy();
        QCOMPARE(MAIN_FORM->att_button->isEnabled(), met);
        QCOMPARE(changes.count, met ? 0 : 1);  // enabled before: a change only when nobody is met
        QCOMPARE(rules::random_draws() - draws, met ? 8 : 1);
        QCOMPARE(slot_text(game_world.enemies[0]) != before, met);
        if (met)
            QCOMPARE(game_world.enemies[0].money, 0);
    }

    // The enemy is announced under the place description in two lines, with the Cyrillic "с" in " уровня с ".
    void announcement()
    {
        new_game();
        // right into the alley: description 1, then r 0, name row 0, nick row 0, level 1 + 1 + 1,
        // health 100 - 8, defence 3 + 1 + 0, attack 3 + 1 + 1, money 10 x 3
        rules::script_random({1, 0, 0, 0, 1, 8, 0, 1, 10});
        MAIN_FORM->move_rightClick(nullptr);

        const std::vector<std::string> expected = {
            std::string("Подворотня..."_w),
            std::string("Прямо перед вашим приходом здесь были какие - то хулиганы. Они перевернули мусорный бачок. "_w),
            std::string("Тут ошивается Барыга 3 уровня с 92 жизни, 5 атаки, 4 защиты"_w),
            std::string("Имя: Лев Шмыгин Прозвище: Tusk"_w),
        };
        QCOMPARE(lines_of(MAIN_FORM->show_inside), expected);
        QCOMPARE(slot_text(game_world.enemies[0]), std::string("Лев Шмыгин/Tusk/Барыга/3/1/92/5/4/30"_w));
        QVERIFY(MAIN_FORM->att_button->isEnabled());
        QVERIFY(!MAIN_FORM->auto_but->isEnabled());
    }

    void title_by_rank_data()
    {
        QTest::addColumn<int>("earlier_level");  // of an enemy met before in the same slot; 0 for none
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("title");
        QTest::newRow("level 3, rank 1") << 0 << 3 << "Барыга";
        QTest::newRow("level 13, rank 6") << 0 << 13 << "Папик";
        QTest::newRow("level 14 after a new game") << 0 << 14 << "Барыга";
        QTest::newRow("level 15 after a Гопник") << 7 << 15 << "Гопник";
    }

    // The title follows the new enemy's rank; from rank 7 on the slot keeps the title it had.
    void title_by_rank()
    {
        QFETCH(int, earlier_level);
        QFETCH(int, level);
        QFETCH(QString, title);
        new_game();
        stand_in_alley();
        if (earlier_level > 0) {
            game_world.hero.level = earlier_level - 1;
            rules::script_random({0, 0, 0, 0, 0, 0, 0, 0});
            MAIN_FORM->meet_enemy();
        }
        game_world.hero.level = level - 1;
        rules::script_random({0, 0, 0, 0, 0, 0, 0, 0});
        MAIN_FORM->meet_enemy();
        QCOMPARE(game_world.enemies[0].level, level);
        QCOMPARE(platform::from_win1251(game_world.enemies[0].title), title);
        QVERIFY(MAIN_FORM->show_inside->lines().contains(
            QStringLiteral("Тут ошивается %1 %2 уровня с 100 жизни, %3 атаки, %3 защиты").arg(title).arg(level).arg(level + 1)));
    }

    void names_data()
    {
        QTest::addColumn<int>("name_raw");
        QTest::addColumn<int>("nick_raw");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nick");
        QTest::newRow("row 8, row 5") << 8 << 5 << "Данила Вострецов" << "Qwyrx";
        QTest::newRow("9 is row 0") << 9 << 9 << "Лев Шмыгин" << "Tusk";
        QTest::newRow("10 is row 1") << 10 << 4 << "Гордей Брыщев" << "Bolt_RDR";
        QTest::newRow("name and nick apart") << 2 << 6 << "Савва Клёцкин" << "KABAN";
    }

    // Name and nick are drawn apart by random(9): rows 9 and 10 of the tables are never chosen.
    void names()
    {
        QFETCH(int, name_raw);
        QFETCH(int, nick_raw);
        QFETCH(QString, name);
        QFETCH(QString, nick);
        new_game();
        stand_in_alley();
        rules::script_random({0, name_raw, nick_raw, 0, 0, 0, 0, 0});
        MAIN_FORM->meet_enemy();
        QCOMPARE(platform::from_win1251(game_world.enemies[0].name), name);
        QCOMPARE(platform::from_win1251(game_world.enemies[0].nick), nick);
        QCOMPARE(MAIN_FORM->show_inside->lines().constLast(), QStringLiteral("Имя: %1 Прозвище: %2").arg(name, nick));
    }

    // A failed encounter after an announced, unfought enemy disables the attack; the memo holds only the
    // new description and the slot still holds the old enemy.
    void failed_encounter_after_an_announced_enemy()
    {
        new_game();
        rules::script_random({0, 0, 0, 0, 0, 0, 0, 0, 0});
        MAIN_FORM->move_rightClick(nullptr);  // into the alley at column 4
        QVERIFY(MAIN_FORM->att_button->isEnabled());
        const std::string met = slot_text(game_world.enemies[0]);

        rules::script_random({2, 2});
        MAIN_FORM->move_rightClick(nullptr);  // onto the road at column 5: r 2 > 1
        QVERIFY(!MAIN_FORM->att_button->isEnabled());
        QCOMPARE(MAIN_FORM->show_inside->lines(),
                 (QStringList{QStringLiteral("Дорога..."),
                              QStringLiteral("Недалеко проехала машина. Этого не было видно, но звук стоял наверно на весь город")}));
        QCOMPARE(slot_text(game_world.enemies[0]), met);
    }

    // With all 2047 slots used nobody is met: the attack is disabled, nothing is drawn and no slot changes.
    void nobody_is_met_once_the_table_is_full()
    {
        new_game();
        stand_in_alley();
        game_world.kills = Tgame::enemy_slots;
        const std::string last = slot_text(game_world.enemies[Tgame::enemy_slots - 1]);
        MAIN_FORM->att_button->setEnabled(true);
        MAIN_FORM->show_inside->add_line(QStringLiteral("description"));
        const auto draws = rules::random_draws();
        MAIN_FORM->meet_enemy();
        QVERIFY(!MAIN_FORM->att_button->isEnabled());
        QCOMPARE(rules::random_draws() - draws, 0);
        QCOMPARE(slot_text(game_world.enemies[Tgame::enemy_slots - 1]), last);
        QCOMPARE(MAIN_FORM->show_inside->lines(), QStringList{QStringLiteral("description")});
    }
};

BRUSVEL_TEST_MAIN(GameEncountersTest)
#include "encounters_test.moc"

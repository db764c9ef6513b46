// The notebook: upgrades and level-ups paid with points, weapons and healing paid with money,
// each followed by update_controls and show_stats.
#include "game_test_support.h"
#include "test_main.h"

using namespace game_test;

// Runs three table-driven tests on one set of screens, which initTestCase creates once before the
// first row. Each _data slot supplies the rows for the slot named without that suffix, and columns
// are fetched by name and type, so the two must change together. A row starts with new_game,
// writes the hero's fields directly, calls update_controls so that the buttons match those fields,
// and clicks the real button. It then compares the stored hero, the labels and the enabled
// buttons, so a purchase that leaves the screen stale fails too.
class GameShopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        create_screens();
    }

    void upgrades_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("before");  // skill_points, skill_ups, level_points, level
        QTest::addColumn<QList<int>>("after");   // skill_points, skill_ups, attack, defence, level_points, level, rank
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("enabled");    // A attack, D defence, L level-up

        // 15 points are enough to enable the first upgrade, but 25 are taken, so 15 - 25 leaves
        // -10. Attack ends at 5, one more than the 4 that the defence rows keep.
        QTest::newRow("attack with 15 points") << "upg_at" << QList<int>{15, 1, 0, 1}
                                               << QList<int>{-10, 2, 5, 3, 0, 1, 1} << "Барыга" << "---";
        QTest::newRow("defence with 24 points") << "upg_def" << QList<int>{24, 1, 0, 1}
                                                << QList<int>{-1, 2, 4, 4, 0, 1, 1} << "Барыга" << "---";
        QTest::newRow("second upgrade with 30") << "upg_at" << QList<int>{30, 2, 0, 1}
                                                << QList<int>{5, 3, 5, 3, 0, 1, 1} << "Барыга" << "---";
        // 100 - 25 leaves 75, which still enables both upgrades at skill_ups 3, while the 5 left
        // in the row above does not.
        QTest::newRow("upgrade with points to spare") << "upg_def" << QList<int>{100, 2, 0, 1}
                                                      << QList<int>{75, 3, 4, 4, 0, 1, 1} << "Барыга" << "AD-";
        QTest::newRow("level 2 with 40 points") << "upg_lev" << QList<int>{0, 1, 40, 1}
                                                << QList<int>{0, 1, 4, 3, -10, 2, 1} << "Барыга" << "---";
        QTest::newRow("level 4") << "upg_lev" << QList<int>{0, 1, 170, 3}
                                 << QList<int>{0, 1, 4, 3, 120, 4, 2} << "Воришка" << "---";
        // 250 - 50 leaves 200, enough to keep the level-up enabled at level 5, whereas the 120
        // left at level 4 is not.
        QTest::newRow("level 5 with points to spare") << "upg_lev" << QList<int>{0, 1, 250, 4}
                                                      << QList<int>{0, 1, 4, 3, 200, 5, 2} << "Воришка" << "--L";
        QTest::newRow("level 14 keeps rank 6's title") << "upg_lev" << QList<int>{0, 1, 600, 13}
                                                       << QList<int>{0, 1, 4, 3, 550, 14, 7} << "Папик" << "---";
    }

    // An upgrade costs 25 skill points and a level-up 50 level points, whatever the threshold that
    // enabled it: the first of each may leave the balance negative.
    void upgrades()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(QString, title);
        QFETCH(QString, enabled);

        new_game();
        Tgame::CHARACTER& hero = game_world.hero;
        hero.skill_points = before[0];
        hero.skill_ups = before[1];
        hero.level_points = before[2];
        hero.level = before[3];
        // Integer division, so level 13 is seeded with rank 6 and the 7 expected after the click
        // has to come from the level-up. Level 1 would give 0, which max lifts to 1.
        hero.rank = std::max(1, hero.level / 2);  // a new game starts at level 1 with rank 1
        game_world.update_titles();
        MAIN_FORM->update_controls();
        auto* clicked = MAIN_FORM->findChild<QPushButton*>(button);
        // A disabled QPushButton ignores click(), so without this check a wrong threshold would
        // only show up later as unchanged numbers.
        QVERIFY(clicked->isEnabled());

        clicked->click();
        // The order must match the "after" column, which is not that of "before": attack and
        // defence sit between skill_ups and level_points.
        QCOMPARE(QList<int>({hero.skill_points, hero.skill_ups, hero.attack, hero.defence, hero.level_points, hero.level,
                             hero.rank}),
                 after);
        QCOMPARE(platform::from_win1251(hero.title), title);
        QCOMPARE(enabled_mask({{MAIN_FORM->upg_at, 'A'}, {MAIN_FORM->upg_def, 'D'}, {MAIN_FORM->upg_lev, 'L'}}), enabled);
        QCOMPARE(MAIN_FORM->status_c->text(), title);
        QCOMPARE(MAIN_FORM->status2_c->text(), QString::number(hero.level));
        QCOMPARE(MAIN_FORM->atack_c->text(), QString::number(hero.attack));
        QCOMPARE(MAIN_FORM->def_c->text(), QString::number(hero.defence));
    }

    void weapons_data()
    {
        QTest::addColumn<int>("money");
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("bought");
        QTest::addColumn<int>("money_after");
        QTest::addColumn<QString>("bonus");  // as shown under attack and defence
        QTest::addColumn<QString>("buttons");
        QTest::newRow("crowbar with 200") << 200 << 0 << 1 << 0 << "+2 +0" << "----";
        // The shield costs 400. The 4600 left would pay for any weapon, so the one dash is the
        // shield's own button, off because it is now held.
        QTest::newRow("shield") << 5000 << 0 << 2 << 4600 << "+0 +10" << "1-34";
        QTest::newRow("pistol") << 1000 << 1 << 3 << 0 << "+20 +5" << "----";
        QTest::newRow("rifle") << 2500 << 2 << 4 << 0 << "+60 +10" << "----";
        // 2700 - 200 leaves exactly 2500, the rifle's price, so button 4 is enabled again once the
        // rifle is no longer held.
        QTest::newRow("crowbar instead of the rifle") << 2700 << 4 << 1 << 2500 << "+2 +0" << "-234";
    }

    // A weapon replaces the one held (nothing refunded, bonuses never added up) and its button goes disabled.
    void weapons()
    {
        QFETCH(int, money);
        QFETCH(int, held);
        QFETCH(int, bought);
        QFETCH(int, money_after);
        QFETCH(QString, bonus);
        QFETCH(QString, buttons);

        new_game();
        Tgame::CHARACTER& hero = game_world.hero;
        hero.money = money;
        hero.weapon = held;
        // Seeded in each row, whatever is held, so that adding instead of replacing would show:
        // the crowbar would give +62 +10 rather than +2 +0.
        hero.weapon_attack = 60;
        hero.weapon_defence = 10;
        MAIN_FORM->update_controls();
        auto* clicked = MAIN_FORM->findChild<QPushButton*>(QStringLiteral("bue_weapon%1").arg(bought));
        QVERIFY(clicked->isEnabled());

        clicked->click();
        QCOMPARE(hero.money, money_after);
        QCOMPARE(hero.weapon, bought);
        QCOMPARE(QStringLiteral("+%1 +%2").arg(hero.weapon_attack).arg(hero.weapon_defence), bonus);
        // The labels must carry the plus sign themselves, while the line above adds it to the
        // stored numbers.
        QCOMPARE(MAIN_FORM->add_at->text() + QLatin1Char(' ') + MAIN_FORM->add_de->text(), bonus);
        QCOMPARE(MAIN_FORM->money_c->text(), QString::number(money_after));
        QCOMPARE(weapon_mask(), buttons);
    }

    void healing_data()
    {
        QTest::addColumn<int>("health");
        QTest::addColumn<int>("money");
        QTest::addColumn<int>("bought");
        QTest::addColumn<int>("health_after");
        QTest::addColumn<int>("money_after");
        QTest::addColumn<QString>("buttons");
        // 70 + 35 would be 105, so health stops at 100. The 70 money left would still pay for the
        // first two, but full health disables them.
        QTest::newRow("first at 70") << 70 << 100 << 1 << 100 << 70 << "---";
        // 50 + 35 stays below the cap at 85, so money decides: 70 covers the prices 30 and 50 but
        // not 80.
        QTest::newRow("first at 50") << 50 << 100 << 1 << 85 << 70 << "12-";
        QTest::newRow("second at 50") << 50 << 100 << 2 << 100 << 50 << "---";
        QTest::newRow("second at 10") << 10 << 100 << 2 << 75 << 50 << "12-";
        QTest::newRow("third at 99") << 99 << 80 << 3 << 100 << 0 << "---";
        // The third sets health outright, so a negative value also ends at 100.
        QTest::newRow("third at -3") << -3 << 110 << 3 << 100 << 30 << "---";
    }

    // Healing adds 35 or 65 up to 100, or sets 100; at 100 no healing button stays enabled.
    void healing()
    {
        QFETCH(int, health);
        QFETCH(int, money);
        QFETCH(int, bought);
        QFETCH(int, health_after);
        QFETCH(int, money_after);
        QFETCH(QString, buttons);

        new_game();
        game_world.hero.health = health;
        game_world.hero.money = money;
        MAIN_FORM->update_controls();
        auto* clicked = MAIN_FORM->findChild<QPushButton*>(QStringLiteral("bue_medecine%1").arg(bought));
        QVERIFY(clicked->isEnabled());

        clicked->click();
        QCOMPARE(game_world.hero.health, health_after);
        QCOMPARE(game_world.hero.money, money_after);
        QCOMPARE(MAIN_FORM->health_c->text(), QString::number(health_after));
        QCOMPARE(medicine_mask(), buttons);
    }
};

BRUSVEL_TEST_MAIN(GameShopTest)
#include "shop_test.moc"

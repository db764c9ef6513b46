// Walking: one cell per click, the link road between the districts, the refreshes after a step
// and the health cap that comes after them.
#include "game_test_support.h"
#include "test_main.h"

using namespace game_test;

namespace {

using Handler = void (TMAIN_FORM::*)(QObject*);

Handler handler_named(const QString& direction)
{
    if (direction == QLatin1String("up"))
        return &TMAIN_FORM::move_upClick;
    if (direction == QLatin1String("down"))
        return &TMAIN_FORM::move_downClick;
    if (direction == QLatin1String("left"))
        return &TMAIN_FORM::move_leftClick;
    return &TMAIN_FORM::move_rightClick;
}

// Draws for a step onto a road that brings nobody: the description, then r = 2 > 1.
const std::vector<std::int32_t> quiet_road_step = {0, 2};

} // namespace

class GameMovementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        create_screens();
    }

    void a_step_data()
    {
        QTest::addColumn<int>("district");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("new_district");
        QTest::addColumn<int>("new_x");
        QTest::addColumn<int>("new_y");
        QTest::addColumn<QPoint>("picture");
        QTest::newRow("up from the start") << 1 << 3 << 2 << "up" << 1 << 3 << 1 << QPoint(178, 0);
        QTest::newRow("down from the start") << 1 << 3 << 2 << "down" << 1 << 3 << 3 << QPoint(178, 110);
        QTest::newRow("left along row 7") << 1 << 5 << 7 << "left" << 1 << 4 << 7 << QPoint(264, 330);
        QTest::newRow("into district 2") << 1 << 1 << 7 << "left" << 2 << 10 << 7 << QPoint(780, 330);
        QTest::newRow("back into district 1") << 2 << 10 << 7 << "right" << 1 << 1 << 7 << QPoint(6, 330);
        QTest::newRow("left off column 1, row 5") << 1 << 1 << 5 << "left" << 1 << 1 << 5 << QPoint(6, 220);
        QTest::newRow("left off column 1 of district 2") << 2 << 1 << 1 << "left" << 2 << 1 << 1 << QPoint(6, 0);
        QTest::newRow("right off column 10 of district 1") << 1 << 10 << 3 << "right" << 1 << 10 << 3 << QPoint(780, 110);
    }

    // A step changes the cell (across the link at row 7), moves the hero picture, shows the
    // district's map and still refreshes, describes and meets when the cell did not change.
    void a_step()
    {
        QFETCH(int, district);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, direction);
        QFETCH(int, new_district);
        QFETCH(int, new_x);
        QFETCH(int, new_y);
        QFETCH(QPoint, picture);

        new_game();
        put_hero(x, y, district);
        game_world.hero.money = 777;
        // Every target cell here is a road, but for column 1, row 5 (an alley), which always brings an enemy.
        rules::script_random({1, 2, 0, 0, 0, 0, 0, 0, 0});
        (MAIN_FORM->*handler_named(direction))(nullptr);

        const Tgame::CHARACTER& hero = game_world.hero;
        QCOMPARE(QList<int>({hero.district, hero.x, hero.y}), QList<int>({new_district, new_x, new_y}));
        QCOMPARE(MAIN_FORM->hero_pic->pos(), picture);
        QCOMPARE(MAIN_FORM->map_location1->isHidden(), new_district != 1);
        QCOMPARE(MAIN_FORM->map_location2->isHidden(), new_district != 2);
        QCOMPARE(MAIN_FORM->money_c->text(), QStringLiteral("777"));
        const QString heading = game_world.place_map[new_y][new_x][new_district] == road ? QStringLiteral("Дорога...")
                                                                                         : QStringLiteral("Подворотня...");
        QCOMPARE(MAIN_FORM->show_inside->lines().value(0), heading);
        QCOMPARE(MAIN_FORM->att_button->isEnabled(), heading == QStringLiteral("Подворотня..."));
    }

    // Crossing the link road and back: the hero walks district 1's row 7 into district 2 and returns.
    void walking_across_the_link_and_back()
    {
        new_game();
        put_hero(2, 7, 1);
        const struct {
            QAbstractButton* button;
            Handler step;
            QString cell;
        } walk[] = {
            {MAIN_FORM->move_left, &TMAIN_FORM::move_leftClick, QStringLiteral("1:1,7")},
            {MAIN_FORM->move_left, &TMAIN_FORM::move_leftClick, QStringLiteral("2:10,7")},
            {MAIN_FORM->move_left, &TMAIN_FORM::move_leftClick, QStringLiteral("2:9,7")},
            {MAIN_FORM->move_right, &TMAIN_FORM::move_rightClick, QStringLiteral("2:10,7")},
            {MAIN_FORM->move_right, &TMAIN_FORM::move_rightClick, QStringLiteral("1:1,7")},
        };
        for (const auto& [button, step, cell] : walk) {
            QVERIFY(button->isEnabled());
            rules::script_random(quiet_road_step);
            (MAIN_FORM->*step)(nullptr);
            const Tgame::CHARACTER& hero = game_world.hero;
            QCOMPARE(QStringLiteral("%1:%2,%3").arg(hero.district).arg(hero.x).arg(hero.y), cell);
        }
    }

    void health_cap_data()
    {
        QTest::addColumn<int>("health");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("104") << 104 << "104" << 100;
        QTest::newRow("100") << 100 << "100" << 100;
        QTest::newRow("99") << 99 << "99" << 99;
    }

    // Health of 100 or more is capped after the step's refresh: 104 stays on screen until the next refresh.
    void health_cap()
    {
        QFETCH(int, health);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        new_game();
        game_world.hero.health = health;
        game_world.hero.money = 1000;
        rules::script_random(quiet_road_step);
        MAIN_FORM->move_downClick(nullptr);
        QCOMPARE(MAIN_FORM->health_c->text(), shown);
        QCOMPARE(game_world.hero.health, stored);
        QCOMPARE(MAIN_FORM->bue_medecine1->isEnabled(), health <= 99);
        MAIN_FORM->show_stats();
        QCOMPARE(MAIN_FORM->health_c->text(), QString::number(stored));
    }

    // A step onto a road or alley clears the memo, the lines of an earlier enemy included.
    void a_step_clears_the_memo()
    {
        new_game();
        // Into the alley at column 4, row 2: an enemy is announced under the description.
        rules::script_random({0, 0, 0, 0, 0, 0, 0, 0, 0});
        MAIN_FORM->move_rightClick(nullptr);
        QCOMPARE(MAIN_FORM->show_inside->lines().size(), 4);
        // Back onto the road, where nobody waits.
        rules::script_random({3, 2});
        MAIN_FORM->move_leftClick(nullptr);
        QCOMPARE(MAIN_FORM->show_inside->lines(),
                 (QStringList{QStringLiteral("Дорога..."),
                              QStringLiteral("Какие - то воришки только что ограбили чью-то тачку. Вам стало обидно, что вы опоздали")}));
        QVERIFY(!MAIN_FORM->att_button->isEnabled());
    }
};

BRUSVEL_TEST_MAIN(GameMovementTest)
#include "movement_test.moc"

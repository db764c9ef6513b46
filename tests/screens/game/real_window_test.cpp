// The game screen in a real X window: the hero walks to the link road, crosses into district 2
// and comes back, driven by mouse clicks that the X server delivers.
#include <QProcess>

#include "game_test_support.h"

using namespace game_test;

namespace {

// Clicks the middle of the button through the X server, as a player's mouse would.
bool click_on_screen(QWidget* button)
{
    const QPoint middle = button->mapToGlobal(button->rect().center());
    // No --sync: it waits its full timeout when the pointer is already there (the same arrow twice).
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(middle.x()),
                                                         QString::number(middle.y()), QStringLiteral("click"),
                                                         QStringLiteral("1")})
        == 0;
}

QString hero_cell()
{
    const Tgame::CHARACTER& hero = game_world.hero;
    return QStringLiteral("%1:%2,%3").arg(hero.district).arg(hero.x).arg(hero.y);
}

} // namespace

class GameRealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        create_screens();
        MAIN_FORM->entered_name = "Вася"_w;
        platform::centre_on_screen(MAIN_FORM);
        MAIN_FORM->show();
        QVERIFY(QTest::qWaitForWindowExposed(MAIN_FORM));
        MAIN_FORM->Timer1->set_enabled(false);
    }

    // Clicking the arrows walks from the start cell down to row 7, left over the link into
    // district 2 (its map shown, the hero at its right edge) and right back into district 1.
    void walk_across_the_link_and_back()
    {
        QCOMPARE(hero_cell(), QStringLiteral("1:3,2"));
        const std::pair<QAbstractButton*, QString> walk[] = {
            {MAIN_FORM->move_down, QStringLiteral("1:3,3")},  {MAIN_FORM->move_left, QStringLiteral("1:2,3")},
            {MAIN_FORM->move_down, QStringLiteral("1:2,4")},  {MAIN_FORM->move_down, QStringLiteral("1:2,5")},
            {MAIN_FORM->move_down, QStringLiteral("1:2,6")},  {MAIN_FORM->move_down, QStringLiteral("1:2,7")},
            {MAIN_FORM->move_left, QStringLiteral("1:1,7")},  {MAIN_FORM->move_left, QStringLiteral("2:10,7")},
            {MAIN_FORM->move_right, QStringLiteral("1:1,7")},
        };
        for (const auto& [button, cell] : walk) {
            QVERIFY2(button->isEnabled(), qPrintable(hero_cell()));
            QVERIFY(click_on_screen(button));
            QTRY_COMPARE_WITH_TIMEOUT(hero_cell(), cell, 5000);
            if (cell == QLatin1String("2:10,7")) {
                QTRY_VERIFY(MAIN_FORM->map_location2->isVisible());
                QVERIFY(!MAIN_FORM->map_location1->isVisible());
                QCOMPARE(MAIN_FORM->hero_pic->pos(), QPoint(780, 330));
            }
        }
        QVERIFY(MAIN_FORM->map_location1->isVisible() && !MAIN_FORM->map_location2->isVisible());
        QCOMPARE(MAIN_FORM->hero_pic->pos(), QPoint(6, 330));
    }
};

// Runs on the X server that tests/run_in_x.sh started for it.
int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    app.set_title(QStringLiteral("Брусвель"));
    GameRealWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "real_window_test.moc"

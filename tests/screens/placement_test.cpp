// Every screen opens centred on the screen it appears on, and one larger than that screen keeps its
// top left corner (its frame's) on it: on a 640 x 480 screen the menu, game, defeat and results
// windows start at the screen's left or top edge, never at a negative position.
//
// Each row runs the four screens, shown as the game shows them, in a fresh copy of this program on
// an offscreen screen of the row's size and place (Qt's offscreen platform reads them from a file).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "child_case.h"
#include "lose.h"
#include "main_menu.h"
#include "main_unit.h"
#include "start_up.h"
#include "test_main.h"
#include "win.h"

namespace {

// The top left corner of each window's frame, in the order the game shows them.
QString corners_of_the_screens()
{
    platform::Application* app = platform::application();
    create_screens(*app);
    QStringList seen;
    const auto note = [&](const char* name, QWidget* window) {
        const QPoint corner = window->frameGeometry().topLeft();
        seen << QStringLiteral("%1 %2,%3").arg(QLatin1String(name)).arg(corner.x()).arg(corner.y());
    };
    // Each step runs inside the showing before it, as the start button, a lost fight and the clock nest them.
    QTimer::singleShot(0, [&] {
        note("menu", MainMenuFORM);
        QTimer::singleShot(0, [&] {
            note("game", MAIN_FORM);
            QTimer::singleShot(0, [&] {
                note("defeat", lose_form);
                QTimer::singleShot(0, [&] {
                    note("results", Win_Form);
                    app->terminate();
                });
                app->show_modal(Win_Form);
            });
            app->show_modal(lose_form);
        });
        MainMenuFORM->Button1->click();
    });
    app->run();
    return seen.join(QLatin1String("; "));
}

} // namespace

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void windows_keep_their_corner_on_the_screen_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QString>("corners");

        // Client areas: menu 1002 x 409, game 862 x 686, defeat 862 x 606 (no frame), results 862 x 596.
        QTest::newRow("640 x 480") << QRect(0, 0, 640, 480) << "menu 0,35; game 0,0; defeat 0,0; results 0,0";
        QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << "menu 0,95; game 0,0; defeat 0,0; results 0,2";
        QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768)
                                    << "menu 11,179; game 81,41; defeat 81,81; results 81,86";
        QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1080)
                                     << "menu 459,335; game 529,197; defeat 529,237; results 529,242";
        QTest::newRow("640 x 480 right of another screen")
            << QRect(1920, 300, 640, 480) << "menu 1920,335; game 1920,300; defeat 1920,300; results 1920,300";
    }

    void windows_keep_their_corner_on_the_screen()
    {
        QFETCH(QRect, screen);
        QFETCH(QString, corners);
        QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/placement-XXXXXX"));  // Qt reads the name as Latin-1
        const QString config = folder.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(R"({"windowFrameMargins": false, "screens": [{"name": "small", "x": %1, "y": %2,)"
                                  R"( "width": %3, "height": %4, "logicalDpi": 96, "dpr": 1}]})")
                       .arg(screen.x())
                       .arg(screen.y())
                       .arg(screen.width())
                       .arg(screen.height())
                       .toUtf8());
        file.close();

        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
        const QString seen = run_in_child(corners_of_the_screens);
        qputenv("QT_QPA_PLATFORM", platform);
        QCOMPARE(seen, corners);
    }
};

BRUSVEL_TEST_MAIN(PlacementTest)
#include "placement_test.moc"

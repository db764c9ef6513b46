// The defeat screen: Escape ends the game whatever modifiers are held; no other key does.
#include <QTest>
#include <QTimer>

#include "child_case.h"
#include "lose.h"
#include "test_main.h"

// Checks which inputs end the game from the defeat screen. Each test passes run_in_child a lambda
// that queues a zero timer and then blocks in show_modal(), so the timer acts on the screen from
// inside the modal loop. The lambda returns the terminated flag and the screen's visibility as
// text, and the comparison is made on that text outside it.
class DefeatScreenTest : public QObject {
    Q_OBJECT

private slots:
    // The screen has no parent to own it, so cleanupTestCase() must delete it.
    void initTestCase() { lose_form = new Tlose_form(nullptr); }
    void cleanupTestCase() { delete lose_form; }

    // A key pressed while the defeat screen is shown modally terminates the application only if it is Escape.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("terminates");

        QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true;
        QTest::newRow("Shift+Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Alt+Shift+Escape")
            << int(Qt::Key_Escape) << (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier) << true;
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false;
        QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << false;
        QTest::newRow("Q") << int(Qt::Key_Q) << Qt::KeyboardModifiers() << false;
        QTest::newRow("Alt+F4") << int(Qt::Key_F4) << Qt::KeyboardModifiers(Qt::AltModifier) << false;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, terminates);

        const QString report = run_in_child([&] {
            // Remains the report if the showing ends before the timer fires, so the failed
            // comparison names the cause.
            QString seen = QStringLiteral("the screen was never shown");
            QTimer::singleShot(0, [&] {
                if (!QTest::qWaitForWindowActive(lose_form)) {
                    seen = QStringLiteral("the screen did not become active");
                } else {
                    QTest::keyClick(lose_form->windowHandle(), Qt::Key(key), modifiers);
                    // Read before the terminate() below, so the flag reflects the key alone:
                    // Return gives "terminated 0, shown 1", Escape "terminated 1, shown 1".
                    seen = QStringLiteral("terminated %1, shown %2")
                               .arg(platform::application()->terminated())
                               .arg(lose_form->isVisible());
                }
                platform::application()->terminate();  // ends the showing either way
            });
            platform::application()->show_modal(lose_form);
            return seen;
        });
        QCOMPARE(report, QStringLiteral("terminated %1, shown 1").arg(terminates));
    }

    // A system close of the borderless window ends the game as Escape does.
    void system_close_terminates()
    {
        const QString report = run_in_child([] {
            QTimer::singleShot(0, [] { lose_form->close(); });
            // Nothing in this test calls terminate(), so the close itself has to end the showing
            // for this call to return.
            platform::application()->show_modal(lose_form);
            return QStringLiteral("terminated %1, shown %2")
                .arg(platform::application()->terminated())
                .arg(lose_form->isVisible());
        });
        // A closed window is hidden, hence 0 here, whereas after Escape the screen is still
        // visible when the report is taken.
        QCOMPARE(report, QStringLiteral("terminated 1, shown 0"));
    }
};

BRUSVEL_TEST_MAIN(DefeatScreenTest)
#include "defeat_screen_test.moc"

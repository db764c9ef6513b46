// The caret stops blinking once the player has left keys and mouse alone for the rest period (a
// blinking caret wakes the program twice a second), and blinks again at the next key, click or
// wheel turn, at the desktop's own rate. A desktop that does not blink it is left as it is.
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>

#include "caret.h"
#include "test_main.h"

using namespace std::chrono_literals;

class CaretTest : public QObject {
    Q_OBJECT

private slots:
    void caret_rests_until_the_next_input_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("desktop_flash_time");
        QTest::newRow("a key") << "key" << 1000;
        QTest::newRow("a click") << "click" << 1200;
        QTest::newRow("a wheel turn") << "wheel" << 800;
        QTest::newRow("a key, on a desktop that does not blink") << "key" << 0;
    }

    void caret_rests_until_the_next_input()
    {
        QFETCH(QString, input);
        QFETCH(int, desktop_flash_time);
        QStyleHints* hints = QGuiApplication::styleHints();
        hints->setCursorFlashTime(desktop_flash_time);
        QLineEdit box;
        box.show();
        box.setFocus();
        platform::CaretRest caret(nullptr, 50ms);

        if (desktop_flash_time != 0)
            QTRY_VERIFY(caret.resting());
        QCOMPARE(hints->cursorFlashTime(), 0);

        if (input == QLatin1String("key")) {
            QTest::keyClick(&box, Qt::Key_A);
        } else if (input == QLatin1String("click")) {
            QTest::mouseClick(&box, Qt::LeftButton);
        } else {
            QWheelEvent turn(QPointF(5, 5), box.mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton, {},
                             Qt::NoScrollPhase, false);
            QApplication::sendEvent(&box, &turn);
        }
        QVERIFY(!caret.resting());
        QCOMPARE(hints->cursorFlashTime(), desktop_flash_time);

        if (desktop_flash_time != 0)
            QTRY_VERIFY(caret.resting());  // and it rests again
    }
};

BRUSVEL_TEST_MAIN(CaretTest)
#include "caret_test.moc"

/*
 * A single-shot timer sets Qt's application-wide cursor flash time to 0 when it runs out, and an
 * event filter on the whole application puts the saved time back at the next input and restarts
 * the timer.
 */
#include "caret.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace platform {

CaretRest::CaretRest(QObject* parent, std::chrono::milliseconds rest)
    : QObject(parent)
{
    timer_.setSingleShot(true);
    timer_.setInterval(rest);
    connect(&timer_, &QTimer::timeout, this, [this] { this->rest(); });
    QCoreApplication::instance()->installEventFilter(this);
    timer_.start();
}

void CaretRest::rest()
{
    QStyleHints* hints = QGuiApplication::styleHints();
    if (hints->cursorFlashTime() == 0)
        return;  // the desktop does not blink it at all
    // Read before the zero below overwrites it, or eventFilter would have only 0 to give back.
    flash_time_ = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);
    resting_ = true;
}

bool CaretRest::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::InputMethod:
        if (resting_) {
            resting_ = false;
            QGuiApplication::styleHints()->setCursorFlashTime(flash_time_);
        }
        // Restarting drops the time already counted: with a 10 s rest, a key at 9 s moves the rest
        // to 19 s.
        timer_.start();
        break;
    default: break;
    }
    // QObject's filter returns false, so the input still reaches its receiver.
    return QObject::eventFilter(watched, event);
}

} // namespace platform

/*
 * Runs the current on_timer through run_handler at each timeout, skipping an empty one.
 */
#include "timer.h"

#include <utility>

#include "application.h"

namespace platform {

Timer::Timer(QObject* owner, const char* name, std::function<void()> on_timer)
    : QTimer(owner)
    , on_timer(std::move(on_timer))
{
    setObjectName(QString::fromLatin1(name));
    setInterval(1000);
    setTimerType(Qt::CoarseTimer);
    connect(this, &QTimer::timeout, this, [this] {
        if (this->on_timer)
            run_handler(this->on_timer);
    });
}

void Timer::set_enabled(bool enabled)
{
    // Calling start() on a running timer would restart its interval and delay the tick.
    if (enabled && !isActive())
        start();
    else if (!enabled)
        stop();
}

} // namespace platform

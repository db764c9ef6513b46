// The screens' timer.
#pragma once

#include <QTimer>
#include <functional>

namespace platform {

// A timer, 1000 ms unless told otherwise, that any running message loop serves, modal ones included.
class Timer : public QTimer {
public:
    Timer(QObject* owner, const char* name, std::function<void()> on_timer = {});
    // Runs inside run_handler on every tick.
    std::function<void()> on_timer;
    void set_enabled(bool enabled);
    bool enabled() const { return isActive(); }
};

} // namespace platform

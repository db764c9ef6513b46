// The text caret rests once the player leaves the keyboard and mouse alone, as desktops do:
// a blinking caret wakes the program twice a second for as long as a text box has the focus.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

namespace platform {

class CaretRest : public QObject {
public:
    // Watches the application's input from now on; after `rest` without a key, click or wheel turn
    // the caret stops blinking (it stays shown), and the next one starts it blinking again.
    CaretRest(QObject* parent, std::chrono::milliseconds rest);
    bool resting() const { return resting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rest();

    QTimer timer_;
    int flash_time_ = 0;  // the desktop's blink period, given back when the player comes back
    bool resting_ = false;
};

} // namespace platform

// Modal showings that nest, and terminate, which ends them from the innermost outwards.
#include <QAccessible>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "application.h"

namespace platform {

namespace {

// With a screen reader listening, Qt hands it every key before the game and keeps a copy of the key
// until the reader answers or Qt's wait for the answer (100 ms) runs out; a copy still waiting when
// the program ends, or whose window is gone by then, is never freed. The key that quits has its
// release still on the way, so the loops end once that wait is surely over.
constexpr int reader_key_wait_ms = 300;

} // namespace

void Application::terminate()
{
    if (terminated_)
        return;
    terminated_ = true;
    if (reader_assumed_ || QAccessible::isActive())
        QTimer::singleShot(reader_key_wait_ms, this, [this] { end_loops(); });
    else
        end_loops();
}

void Application::end_loops()
{
    // Asking every loop to end makes the innermost return first: its handler runs on,
    // returns into the next loop, which then ends too, and so on out to the main loop.
    for (auto loop = modal_loops_.rbegin(); loop != modal_loops_.rend(); ++loop)
        (*loop)->exit(0);
    QCoreApplication::exit(0);
}

bool Application::terminated() const
{
    return terminated_;
}

void Application::show_modal(QWidget* screen)
{
    if (terminated_)
        return;
    if (modal_stand_in_) {
        modal_stand_in_(screen);
        return;
    }
    screen->setWindowModality(Qt::ApplicationModal);
    centre_on_screen(screen);
    screen->show();
    screen->raise();
    screen->activateWindow();

    QEventLoop loop;
    modal_loops_.push_back(&loop);
    loop.exec(QEventLoop::DialogExec);
    modal_loops_.pop_back();
}

void Application::set_modal_stand_in(std::function<void(QWidget*)> stand_in)
{
    modal_stand_in_ = std::move(stand_in);
}

int Application::modal_depth() const
{
    return static_cast<int>(modal_loops_.size());
}

} // namespace platform

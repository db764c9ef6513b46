// Modal showings that nest, and terminate, which ends them from the innermost outwards.
#include <QEventLoop>
#include <QWidget>
#include <utility>

#include "application.h"

namespace platform {

void Application::terminate()
{
    if (terminated_)
        return;
    terminated_ = true;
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

// Modal showings that nest, and terminate, which ends them from the innermost outwards.
#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "application.h"
#include "form.h"

namespace platform {

namespace {

// How long a key takes on its way through a screen reader, surely: Qt hands the reader every key
// before the game and waits up to 100 ms for its answer, and Orca 48, which hears keys beside the
// game, asks the game what is active once it comes to a key.
constexpr int reader_key_wait_ms = 300;

} // namespace

void Application::terminate()
{
    if (terminated_)
        return;
    terminated_ = true;
    // Qt keeps its copy of a key handed to the reader until the reader answers; a copy still waiting
    // when the program ends, or whose window is gone by then, is never freed. The key that quits has
    // its release still on the way, so the loops end once that has surely come back.
    if (reader_listens())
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

bool Application::reader_listens() const
{
    return reader_assumed_ || QAccessible::isActive();
}

void Application::let_reader_hear_key()
{
    if (!reader_listens())
        return;
    QEventLoop wait;
    QTimer::singleShot(reader_key_wait_ms, Qt::PreciseTimer, &wait, [&wait] { wait.exit(0); });
    modal_loops_.push_back(&wait);
    wait.exec();
    modal_loops_.pop_back();
}

void Application::show_modal(QWidget* screen)
{
    if (terminated_)
        return;
    if (modal_stand_in_) {
        modal_stand_in_(screen);
        return;
    }
    // A screen opened by a key comes up once the reader has heard the key: Orca 48 would read the
    // screen and then cut it short with the key's echo. What the handler did so far is told first,
    // before anything else can run.
    if (reader_listens()) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<Form*>(window); form && form->isVisible())
                form->tell_handled_so_far();
        let_reader_hear_key();
    }
    if (terminated_)
        return;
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

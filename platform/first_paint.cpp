// Start-up work put off until the main window is first painted, so that the player sees it sooner.
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <optional>
#include <utility>

#include "application.h"
#include "application_parts.h"

namespace platform {
namespace {

// Watches a window for its first paint and then, once that paint is on the screen, runs the work.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> then)
        : QObject(window)
        , then_(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: it runs after the paint in progress has been flushed to the window.
            QMetaObject::invokeMethod(this, [this] {
                then_();
                deleteLater();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace

void after_painted(QWidget* window, std::function<void()> work)
{
    new FirstPaintWatch(window, [work = std::move(work)] { application_parts::guarded(work); });
}

void Application::after_first_paint(std::function<void()> work)
{
    put_off_.push_back(std::move(work));
}

bool Application::finish_start_up()
{
    if (start_up_failed_)
        return false;
    const std::optional<QString> failure = application_parts::failure_of([this] {
        for (const std::function<void()>& work : std::exchange(put_off_, {}))
            work();
    });
    if (!failure)
        return true;
    // Ends as a start-up that fails before the loop: the box alone, then the end of the program.
    start_up_failed_ = true;
    for (const std::unique_ptr<QWidget>& screen : screens_)
        screen->hide();
    show_error(*failure);
    terminate();
    return false;
}

} // namespace platform

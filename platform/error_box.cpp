// The standard error box, and the guard that shows in it what escapes the program's code.
#include <QMessageBox>
#include <QWidget>
#include <utility>

#include "application.h"
#include "application_parts.h"

namespace platform {
namespace {

std::function<void(const QString&)> error_sink;

} // namespace

using application_parts::guarded;

Error::Error(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString Error::message() const
{
    return QString::fromStdString(what());
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void show_error(const QString& message)
{
    if (error_sink) {
        error_sink(message);
        return;
    }
    Application* current = application();
    const QString caption = current ? current->title() : QString();
    QWidget* owner = current ? current->activeWindow() : nullptr;
    if (owner && !owner->isVisible())  // a start-up that failed has hidden its windows
        owner = nullptr;
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);  // a path such as "no<b>BOLD</b>" is shown as it is spelt
    box.exec();
}

void set_error_box(std::function<void(const QString&)> sink)
{
    error_sink = std::move(sink);
}

void run_handler(const std::function<void()>& handler)
{
    if (application() && !application()->finish_start_up())
        return;
    guarded(handler);
}

} // namespace platform

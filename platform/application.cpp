#include "application.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform {
namespace {

Application* current_application = nullptr;
std::function<void(const QString&)> error_sink;

} // namespace

Error::Error(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString Error::message() const
{
    return QString::fromStdString(what());
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    current_application = this;
    setQuitOnLastWindowClosed(false);
}

Application::~Application()
{
    // Screens go before the application they belong to, the last created first.
    while (!screens_.empty())
        screens_.pop_back();
    current_application = nullptr;
}

Application* application()
{
    return current_application;
}

void Application::set_title(const QString& title)
{
    setApplicationDisplayName(QString());
    setApplicationName(title);
}

QString Application::title() const
{
    return applicationName();
}

void Application::adopt(QWidget* screen)
{
    screens_.emplace_back(screen);
}

QWidget* Application::main_window() const
{
    return screens_.empty() ? nullptr : screens_.front().get();
}

int Application::run()
{
    if (terminated_)
        return 0;
    if (QWidget* window = main_window()) {
        centre_on_screen(window);
        window->show();
        window->activateWindow();
    }
    exec();
    return 0;
}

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

void Application::show_exception(const std::exception& error)
{
    show_error(QString::fromUtf8(error.what()));
}

void Application::show_exception()
{
    show_error(QString());
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        show_exception(error);
    } catch (...) {
        show_exception();
    }
    return false;
}

int run_program(int& argc, char** argv, const QString& title, const std::function<void(Application&)>& start)
{
    std::unique_ptr<Application> application;
    try {
        application = std::make_unique<Application>(argc, argv);
        application->set_title(title);
        start(*application);
        application->run();
    } catch (const std::exception& error) {
        if (application)
            application->show_exception(error);
    } catch (...) {
        if (application)
            application->show_exception();
    }
    return 0;
}

void show_error(const QString& message)
{
    if (error_sink) {
        error_sink(message);
        return;
    }
    const QString caption = current_application ? current_application->title() : QString();
    QWidget* owner = current_application ? current_application->activeWindow() : nullptr;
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
    try {
        handler();
    } catch (const std::exception& error) {
        show_error(QString::fromUtf8(error.what()));
    } catch (...) {
        show_error(QString());
    }
}

void centre_on_screen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    // A window larger than the screen keeps its top left corner (its title bar and the menu's
    // buttons) on the screen; what does not fit goes off the right and bottom edges.
    window->move(std::max(area.left(), area.left() + (area.width() - size.width()) / 2),
                 std::max(area.top(), area.top() + (area.height() - size.height()) / 2));
}

} // namespace platform

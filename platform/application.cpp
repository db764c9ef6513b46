#include "application.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

#include "caret.h"
#include "look.h"

namespace platform {
namespace {

Application* current_application = nullptr;
std::function<void(const QString&)> error_sink;

// Runs `work`; gives the message of an exception escaping it (empty for a thrown value that is no
// standard exception), or nothing when it ran to its end.
template <typename Work>
std::optional<QString> failure_of(Work&& work)
{
    try {
        work();
        return std::nullopt;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QString();
    }
}

// Runs `work`; an exception escaping it is shown in the error box, when there is an application
// to show it, and the call returns normally. Every way into the program's code passes here.
template <typename Work>
void guarded(Work&& work)
{
    if (const std::optional<QString> failure = failure_of(work); failure && current_application)
        show_error(*failure);
}

// Qt's own texts (the save dialog, the error box's buttons, the edit boxes' menus) in Russian.
// Only the catalogue of Qt's base library is loaded: it holds all of them.
void load_qt_russian(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// --- Starting without a display. Qt aborts with a long message when no window system can be
// reached; instead the player reads one line and the program ends with code 1. Qt's own messages
// of a start-up that goes well are passed on once the application is up.

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::mutex held_lock;
std::vector<HeldMessage> held_messages;

QString variable_state(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    return QString::fromLatin1(name) + (value.isEmpty() ? QStringLiteral(" не задан") : QStringLiteral("=") + value);
}

void hold_start_up_message(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        QStringList where = {variable_state("DISPLAY"), variable_state("WAYLAND_DISPLAY")};
        if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            where << variable_state("QT_QPA_PLATFORM");
        const QString line = QStringLiteral("Брусвель: окно игры не открыть — нет доступного дисплея (%1).\n")
                                 .arg(where.join(QStringLiteral(", ")));
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    const std::lock_guard lock(held_lock);
    held_messages.push_back({type, QByteArray(context.category ? context.category : ""), text});
}

// Every window is drawn into shared memory, yet under Wayland Qt 6.4 loads EGL, Mesa and LLVM only
// to draw title bars of its own. So it draws none where the compositor frames the windows itself
// (KDE's, wlroots'), or where the player says so.
void spare_title_bars()
{
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION")
        && !qt_draws_title_bars(QProcessEnvironment::systemEnvironment()))
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
}

std::unique_ptr<Application> start_application(int& argc, char** argv)
{
    spare_title_bars();
    const QtMessageHandler qt_handler = qInstallMessageHandler(hold_start_up_message);
    auto application = std::make_unique<Application>(argc, argv);
    qInstallMessageHandler(qt_handler);
    const std::lock_guard lock(held_lock);
    for (const HeldMessage& message : std::exchange(held_messages, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    return application;
}

// --- SIGTERM (a session that ends, `kill`) and SIGINT (Ctrl+C in a terminal) end the program as
// closing its window does, with code 0.
#ifdef Q_OS_UNIX
int signal_pipe[2] = {-1, -1};

void on_signal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
}

void close_on_signals(Application& application)
{
    if (::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [&application] {
        char byte = 0;
        while (::read(signal_pipe[0], &byte, 1) > 0) {
        }
        application.terminate();
    });
    struct sigaction action = {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

void stop_closing_on_signals()
{
    if (signal_pipe[0] < 0)
        return;
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    ::close(signal_pipe[0]);
    ::close(signal_pipe[1]);
    signal_pipe[0] = signal_pipe[1] = -1;
}
#else
void close_on_signals(Application&) {}
void stop_closing_on_signals() {}
#endif

} // namespace

bool qt_draws_title_bars(const QProcessEnvironment& environment)
{
    return environment.value(QStringLiteral("XDG_CURRENT_DESKTOP"))
        .split(QLatin1Char(':'))
        .contains(QStringLiteral("GNOME"), Qt::CaseInsensitive);
}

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
    load_qt_russian(*this);
    set_application_fonts();
    new CaretRest(this, std::chrono::seconds(10));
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
    new FirstPaintWatch(window, [work = std::move(work)] { guarded(work); });
}

void Application::after_first_paint(std::function<void()> work)
{
    put_off_.push_back(std::move(work));
}

bool Application::finish_start_up()
{
    if (start_up_failed_)
        return false;
    const std::optional<QString> failure = failure_of([this] {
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

int Application::run()
{
    if (terminated_)
        return 0;
    if (QWidget* window = main_window()) {
        centre_on_screen(window);
        if (!put_off_.empty())
            after_painted(window, [this] { finish_start_up(); });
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

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

int run_program(int& argc, char** argv, const QString& title, const std::function<void(Application&)>& start)
{
    std::unique_ptr<Application> application;
    guarded([&] {
        application = start_application(argc, argv);
        close_on_signals(*application);
        application->set_title(title);
        start(*application);
        application->run();
    });
    application.reset();
    stop_closing_on_signals();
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
    if (current_application && !current_application->finish_start_up())
        return;
    guarded(handler);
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

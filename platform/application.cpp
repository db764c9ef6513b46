// The application object: its title, the screens it owns, and the program's run from the first
// window to the end. Its other jobs have files of their own: the error box and its guard
// (error_box.cpp), modal showings and terminate (modal.cpp), the work put off past the first paint
// (first_paint.cpp), the start without a display (no_display.cpp), the signals (signals.cpp), and
// who draws the title bars under Wayland (title_bars.cpp).
#include "application.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>
#include <QWidget>
#include <algorithm>

#include "application_parts.h"
#include "caret.h"
#include "look.h"
#include "title_bars.h"

namespace platform {
namespace {

Application* current_application = nullptr;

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

} // namespace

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

int run_program(int& argc, char** argv, const QString& title, const std::function<void(Application&)>& start)
{
    std::unique_ptr<Application> application;
    application_parts::guarded([&] {
        spare_title_bars();
        application = application_parts::start_application(argc, argv);
        application_parts::close_on_signals(*application);
        application->set_title(title);
        start(*application);
        // Qt has read the setting once the first window is painted.
        if (QWidget* window = application->main_window())
            after_painted(window, take_back_title_bar_setting);
        application->run();
    });
    application.reset();
    application_parts::stop_closing_on_signals();
    return 0;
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

// The application object: title, the screens it owns, the message loop, modal
// showings and terminate, and the standard error box.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QEventLoop;
class QWidget;

namespace platform {

// An error the program reports in the standard error box (its message is UTF-8).
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    QString message() const;
};

// Qt's own dialogs and menus speak Russian in it.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;

    void set_title(const QString& title);
    QString title() const;

    // Creates a screen; the first one created becomes the main window. The
    // application owns every screen until it is destroyed.
    template <typename Screen>
    void create_form(Screen*& instance)
    {
        instance = new Screen(nullptr);
        adopt(instance);
    }
    QWidget* main_window() const;

    // Start-up work that can wait until the main window is first painted: it runs right after that
    // paint, or before the first handler if one comes sooner, so that no player can tell. Works put
    // off so run in the order they were given. An exception escaping one ends the program as one
    // escaping start-up does: every screen is hidden, the error box shows, then the application
    // terminates; no later work and no handler runs.
    void after_first_paint(std::function<void()> work);
    // Runs the works put off by after_first_paint now, those that have not run yet. False once one
    // of them has failed.
    bool finish_start_up();

    // Shows the main window and runs the message loop until terminate().
    int run();

    // Ends every modal showing from the innermost outwards and then the main loop.
    // Each handler waiting in a modal showing runs to its end first. While a screen reader listens,
    // the loops end a moment later (0.3 s), once the keys Qt has handed it have come back.
    void terminate();
    bool terminated() const;
    // While a screen reader listens, runs the loop until a key the player just pressed has surely
    // reached the reader (0.3 s); at once otherwise. Modal showings and terminate wait so.
    void let_reader_hear_key();
    // Makes the application wait as for a screen reader where the platform has none (offscreen).
    void assume_reader_listening(bool listening) { reader_assumed_ = listening; }

    // Shows the screen modally: a nested loop that returns when the showing ends,
    // which happens only when the application terminates. Returns at once once
    // the application is terminating.
    void show_modal(QWidget* screen);
    int modal_depth() const;
    // For tests: when set, show_modal hands the screen to this instead of showing it and running a loop.
    void set_modal_stand_in(std::function<void(QWidget*)> stand_in);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void adopt(QWidget* screen);
    void end_loops();
    bool reader_listens() const;

    std::vector<std::unique_ptr<QWidget>> screens_;
    std::vector<QEventLoop*> modal_loops_;
    std::function<void(QWidget*)> modal_stand_in_;
    std::vector<std::function<void()>> put_off_;
    bool start_up_failed_ = false;
    bool terminated_ = false;
    bool reader_assumed_ = false;
};

Application* application();

// Runs the work once, right after the window's first paint has been put on the screen.
void after_painted(QWidget* window, std::function<void()> work);

// Shows the standard error box with the application's title as caption.
void show_error(const QString& message);
// For tests: error boxes go to this function instead of the screen (empty restores the box).
void set_error_box(std::function<void(const QString&)> sink);

// Runs an event handler, after the start-up work still put off; an exception escaping the handler
// is shown in the error box and play goes on. When that start-up work fails the handler does not run.
void run_handler(const std::function<void()>& handler);

// Runs the program: the application with its title, `start` creating its screens, then the message
// loop. An exception escaping start-up is shown in the error box like one escaping a handler, and
// the program still ends with code 0, as it does after terminate(); SIGTERM and SIGINT terminate it
// too. Where no display can be reached it says so in one line on stderr and ends with code 1.
// Under Wayland, Qt draws title bars of its own only where the compositor draws none (title_bars.h).
int run_program(int& argc, char** argv, const QString& title, const std::function<void(Application&)>& start);

// Centres a top-level window on the screen it will appear on, its top left corner never off that screen.
void centre_on_screen(QWidget* window);

} // namespace platform

// The program's windows on the X server: which screen each one shows, where its controls lie, and
// whether the program still answers for it.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace monkey {

enum class Role { menu, game, defeat, results, save_dialog, message_box, popup, other };
const char* role_name(Role role);
// The menu and the three screens after it: closing one ends the program.
bool is_main_screen(Role role);

// A control's rectangle in a window's client area. A negative coordinate counts from the right or
// bottom edge, for the windows that Qt lays out itself.
struct Control {
    const char* name;
    int left, top, right, bottom;
    int weight = 1;
    bool takes_text = false;
    bool way_out = false;  // ends the program: clicked only to end a run
};
const std::vector<Control>& controls_of(Role role);

struct ProgramWindow {
    Window id = None;
    Role role = Role::other;
    std::string title;
    int x = 0, y = 0, width = 0, height = 0;  // on the screen
    bool answers_pings = false;
};

struct PingResult {
    bool answered = true;  // false: `silent` is still shown and has not answered at all
    ProgramWindow silent;
    double slowest = 0;    // seconds, the longest wait for an answer that came
};

class Windows {
public:
    Windows(Display* display, pid_t program);

    // The program's viewable top-level windows, bottom to top.
    std::vector<ProgramWindow> list();
    bool viewable(Window window);
    // Sends _NET_WM_PING to every window that takes it and waits for all answers, up to `give_up`
    // seconds; `on_late` runs once if the answers take longer than `limit`. A window that closes
    // meanwhile owes no answer.
    PingResult ping(const std::vector<ProgramWindow>& windows, double limit, double give_up,
                    const std::function<void()>& on_late);
    // WM_DELETE_WINDOW, as a window manager's close button sends it.
    void close(Window window);
    // Gives the keyboard to the window, as a click-to-focus window manager does.
    void focus(Window window);
    Window focused();

private:
    std::string text_property(Window window, Atom property, Atom type);
    long cardinal(Window window, Atom property);

    Display* display_;
    Window root_;
    pid_t program_;
    long serial_ = 0;
    Atom net_wm_ping_, net_wm_pid_, net_wm_name_, utf8_string_, wm_window_role_;
};

} // namespace monkey

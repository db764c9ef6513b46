// monkey: random clicks, keys, pastes and closes over the program's windows on an X server, drawn
// from a seed, with every window pinged after each event to show that the program still answers.
// monkey_test.sh starts the X server, the clipboard owners and the program, and calls:
//   monkey plan <seed> <events>    the run's settings on one line: screen size, clipboard offer,
//                                  selection offer, nasty folder (1/0), clock speed, events, and the
//                                  event at which the run leaves the program early (-1: at the end)
//   monkey text <kind> <seed>      odd clipboard text of that kind (odd_text.h) to stdout
//   monkey run <seed> <pid> <event-log> <events> <exit-at> <answer-limit>
//                                  the run: one line per event in the log, written as it happens
// Exit codes of a run: 0 the program has ended (the script judges its exit code and output);
// 2 bad arguments or no X server; 3 a window has not answered a ping for a minute (the program is
// frozen); 4 a window with its top-left corner off the screen; 5 the program still ran after its
// last window had gone; 6 no window appeared; 7 a window answered a ping later than <answer-limit>
// seconds. A stack of the window thread, taken when the limit passed, follows the message.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "odd_text.h"
#include "windows.h"
#include "x_display.h"
#include "x_input.h"

namespace monkey {
namespace {

using Clock = std::chrono::steady_clock;

std::uint64_t below(std::uint64_t random, std::uint64_t n)
{
    return n == 0 ? 0 : random % n;
}

// --- The run's settings, all drawn from the seed.

struct Plan {
    std::string screen;     // the X server's screen size
    std::string clipboard;  // "empty", or "<target>:<kind>": what the clipboard's owner offers
    std::string primary;    // the same for the X selection that a middle click pastes
    bool nasty_folder;      // the save dialog's folder holds a FIFO, unreadable and odd names
    int speed;              // how many times faster the program's clock runs
    int events;
    int exit_at;            // the event at which the run leaves the program; -1: after all events
};

Plan plan_of(std::uint64_t seed, int events)
{
    std::mt19937_64 random(seed);
    Plan plan;
    // Mostly screens the game fits, sometimes smaller ones.
    const std::array<const char*, 10> screens{"1280x1024", "1280x1024", "1280x1024", "1280x1024", "1280x1024",
                                              "1024x768",  "1024x768",  "1024x768",  "800x600",   "640x480"};
    plan.screen = screens[below(random(), screens.size())];
    const std::array<std::string_view, 5> text_kinds{"unencodable", "control", "line-breaks", "invalid-utf8", "huge"};
    const std::uint64_t offer = below(random(), 11);
    if (offer < 4)
        plan.clipboard = "empty";
    else if (offer < 9)
        plan.clipboard = "UTF8_STRING:" + std::string(text_kinds[below(random(), text_kinds.size())]);
    else if (offer == 9)
        plan.clipboard = "image/png:image";
    else
        plan.clipboard = "text/html:html";
    plan.primary = below(random(), 2) == 0 ? "empty" : "UTF8_STRING:mixed";
    plan.nasty_folder = below(random(), 2) == 0;
    plan.speed = 15 + static_cast<int>(below(random(), 26));
    plan.events = events;
    plan.exit_at = below(random(), 5) == 0 ? static_cast<int>(below(random(), static_cast<std::uint64_t>(events))) : -1;
    return plan;
}

// --- What the monkey presses.

struct Combo {
    const char* name;
    KeySym keysym;
    unsigned modifiers;
};

const std::vector<Combo> special_keys{
    {"Tab", XK_Tab, 0},         {"shift+Tab", XK_Tab, shift}, {"Return", XK_Return, 0},   {"KP_Enter", XK_KP_Enter, 0},
    {"BackSpace", XK_BackSpace, 0}, {"Delete", XK_Delete, 0}, {"Left", XK_Left, 0},       {"Right", XK_Right, 0},
    {"Up", XK_Up, 0},           {"Down", XK_Down, 0},         {"Home", XK_Home, 0},       {"End", XK_End, 0},
    {"Prior", XK_Prior, 0},     {"Next", XK_Next, 0},         {"Insert", XK_Insert, 0},   {"space", XK_space, 0},
    {"F1", XK_F1, 0},           {"F2", XK_F2, 0},             {"F3", XK_F3, 0},           {"F5", XK_F5, 0},
    {"F6", XK_F6, 0},           {"F10", XK_F10, 0},
    {"Menu", XK_Menu, 0},       {"Escape", XK_Escape, 0},     {"shift+Escape", XK_Escape, shift}};

const std::vector<Combo> paste_keys{
    {"ctrl+v", XK_v, control}, {"shift+Insert", XK_Insert, shift}, {"ctrl+shift+v", XK_v, control | shift}};

const std::vector<Combo> edit_keys{
    {"ctrl+c", XK_c, control},          {"ctrl+x", XK_x, control},           {"ctrl+a", XK_a, control},
    {"ctrl+z", XK_z, control},          {"ctrl+shift+z", XK_z, control | shift}, {"ctrl+y", XK_y, control},
    {"ctrl+Insert", XK_Insert, control}, {"shift+Delete", XK_Delete, shift},  {"ctrl+BackSpace", XK_BackSpace, control},
    {"ctrl+Delete", XK_Delete, control}, {"ctrl+Home", XK_Home, control},     {"ctrl+End", XK_End, control},
    {"shift+End", XK_End, shift},       {"shift+Home", XK_Home, shift},      {"ctrl+Tab", XK_Tab, control},
    {"alt+n", XK_n, alt},               {"alt+s", XK_s, alt},                {"alt+F4", XK_F4, alt},
    {"alt+Up", XK_Up, alt},             {"alt+Left", XK_Left, alt},          {"ctrl+Return", XK_Return, control}};

// What a player may type into the save dialog's name box: names, folders, odd paths.
const std::vector<std::string> typed_texts{
    "report.txt", "../", "/", "/tmp/", "~/", "/proc/", "/dev/", "/nowhere/report.txt", ".", "..", "*", "*.txt",
    "a/b/c", std::string(300, 'x'), "   ", ".hidden", "Report.TXT", "queue.txt", "readonly.txt", "loop.txt",
    "folder", "noaccess/", "\\\\server\\share", "con", "file:///tmp/x.txt", "%s%n%x", "x.txt\\"};

// Keycodes of the letter, digit and punctuation keys of a PC keyboard.
KeyCode typing_key(std::uint64_t random)
{
    static const std::vector<std::pair<int, int>> rows{{10, 21}, {24, 35}, {38, 49}, {51, 61}, {65, 65}};
    const auto& row = rows[below(random, rows.size())];
    return static_cast<KeyCode>(row.first + static_cast<int>(below(random >> 8, static_cast<std::uint64_t>(row.second - row.first + 1))));
}

enum class Kind {
    click_control, click_anywhere, double_click, right_click, middle_click, drag, wheel, typing_key, special_key,
    paste, edit_key, type_text, switch_layout, close_box, other_window, pause
};

struct Weighted {
    Kind kind;
    int weight;
};

const std::vector<Weighted> kinds{
    {Kind::click_control, 30}, {Kind::click_anywhere, 10}, {Kind::double_click, 3}, {Kind::right_click, 3},
    {Kind::middle_click, 5},   {Kind::drag, 3},            {Kind::wheel, 2},        {Kind::typing_key, 14},
    {Kind::special_key, 8},    {Kind::paste, 8},           {Kind::edit_key, 4},     {Kind::type_text, 3},
    {Kind::switch_layout, 1},  {Kind::close_box, 2},       {Kind::other_window, 2}, {Kind::pause, 3}};

template <typename T>
const T& weighted_pick(const std::vector<T>& items, std::uint64_t random, int (*weight)(const T&))
{
    int total = 0;
    for (const T& item : items)
        total += weight(item);
    int left = static_cast<int>(below(random, static_cast<std::uint64_t>(total)));
    for (const T& item : items) {
        left -= weight(item);
        if (left < 0)
            return item;
    }
    return items.back();
}

// --- The run.

struct Failure : std::runtime_error {
    Failure(int code, const std::string& message)
        : std::runtime_error(message)
        , code(code)
    {
    }
    int code;
};

bool alive(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return false;
    // The state follows the command name in parentheses; a zombie has ended.
    const auto state = text.rfind(')');
    return state != std::string::npos && state + 2 < text.size() && text[state + 2] != 'Z';
}

class Monkey {
public:
    Monkey(Display* display, std::uint64_t seed, pid_t program, const std::string& log_path, double answer_limit)
        : display_(display)
        , input_(display)
        , windows_(display, program)
        , random_(seed ^ 0x6d6f6e6b6579ULL)
        , program_(program)
        , log_(log_path)
        , answer_limit_(answer_limit)
        , start_(Clock::now())
    {
        if (!log_)
            throw Failure(2, "cannot write the event log " + log_path);
    }

    void run(int events, int exit_at);
    std::string summary() const;

private:
    struct Point {
        int x, y;
    };

    void wait_for_first_window();
    std::vector<ProgramWindow> settled_windows();
    void check_placement(const std::vector<ProgramWindow>& windows);
    void check_answers(const std::vector<ProgramWindow>& windows, const std::string& after);
    std::string perform(const std::vector<ProgramWindow>& windows, const std::array<std::uint64_t, 8>& r);
    void leave_program();
    void wait_for_end();

    Point point_in(const ProgramWindow& window, const Control& control, std::uint64_t r) const;
    Point point_anywhere(const ProgramWindow& window, std::uint64_t r) const;
    bool on_way_out(const ProgramWindow& window, Point p) const;
    // Buttons 1 to 3, clicked `count` times at a point of the window.
    std::string click_at(const ProgramWindow& window, Point p, int button, int count);
    const Control* pick_control(const ProgramWindow& window, std::uint64_t r, bool text_only) const;
    void give_keyboard(const std::vector<ProgramWindow>& windows);
    // One line of the event log, numbered as the event that runs now.
    void log(const ProgramWindow* window, const std::string& what);
    double elapsed() const;

    Display* display_;
    XInput input_;
    Windows windows_;
    std::mt19937_64 random_;
    pid_t program_;
    std::ofstream log_;
    double answer_limit_;
    // A window that has not answered for this long will not: the program is frozen.
    double give_up_ = 60;
    Clock::time_point start_;
    std::set<Role> seen_;
    int performed_ = 0;
    int index_ = 0;
    double slowest_answer_ = 0;
    std::string slowest_after_;
    bool ended_by_itself_ = false;
};

double Monkey::elapsed() const
{
    return std::chrono::duration<double>(Clock::now() - start_).count();
}

void Monkey::log(const ProgramWindow* window, const std::string& what)
{
    char head[64];
    std::snprintf(head, sizeof head, "#%d %.3fs ", index_, elapsed());
    log_ << head;
    if (window)
        log_ << '[' << role_name(window->role) << " \"" << window->title << "\" " << window->width << 'x'
             << window->height << "] ";
    log_ << what << std::endl;
}

Monkey::Point Monkey::point_in(const ProgramWindow& window, const Control& control, std::uint64_t r) const
{
    auto edge = [](int value, int size) { return value < 0 ? size + value : value; };
    const int left = edge(control.left, window.width), right = edge(control.right, window.width);
    const int top = edge(control.top, window.height), bottom = edge(control.bottom, window.height);
    const int w = std::max(1, right - left), h = std::max(1, bottom - top);
    return {left + static_cast<int>(below(r, static_cast<std::uint64_t>(w))),
            top + static_cast<int>(below(r >> 20, static_cast<std::uint64_t>(h)))};
}

Monkey::Point Monkey::point_anywhere(const ProgramWindow& window, std::uint64_t r) const
{
    return {static_cast<int>(below(r, static_cast<std::uint64_t>(std::max(1, window.width)))),
            static_cast<int>(below(r >> 20, static_cast<std::uint64_t>(std::max(1, window.height))))};
}

bool Monkey::on_way_out(const ProgramWindow& window, Point p) const
{
    for (const Control& control : controls_of(window.role)) {
        if (!control.way_out)
            continue;
        if (p.x >= control.left - 2 && p.x <= control.right + 2 && p.y >= control.top - 2 && p.y <= control.bottom + 2)
            return true;
    }
    return false;
}

const Control* Monkey::pick_control(const ProgramWindow& window, std::uint64_t r, bool text_only) const
{
    std::vector<const Control*> candidates;
    for (const Control& control : controls_of(window.role))
        if (!control.way_out && (!text_only || control.takes_text))
            candidates.push_back(&control);
    if (candidates.empty())
        return nullptr;
    return weighted_pick<const Control*>(candidates, r, [](const Control* const& c) { return c->weight; });
}

std::string named(const Control* control)
{
    return control ? std::string(" (") + control->name + ")" : std::string();
}

const Control* way_out_of(Role role)
{
    for (const Control& control : controls_of(role))
        if (control.way_out)
            return &control;
    return nullptr;
}

std::string Monkey::click_at(const ProgramWindow& window, Point p, int button, int count)
{
    // A click-to-focus window manager gives the keyboard to the window clicked.
    if (window.role != Role::popup && windows_.focused() != window.id)
        windows_.focus(window.id);
    input_.move(window.x + p.x, window.y + p.y);
    input_.click(button, count);
    const char* names[] = {"", "click", "middle click", "right click"};
    std::ostringstream what;
    what << (count == 2 ? "double " : "") << names[button] << " at " << p.x << ',' << p.y;
    return what.str();
}

void Monkey::give_keyboard(const std::vector<ProgramWindow>& windows)
{
    const Window focus = windows_.focused();
    for (const ProgramWindow& window : windows)
        if (window.id == focus)
            return;
    // The keyboard is nowhere the program is (or in a child window of it, which Qt does not use
    // for its widgets): give it to the top window, as a window manager gives it to a new window.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (window->role != Role::popup) {
            windows_.focus(window->id);
            return;
        }
    }
}

std::string Monkey::perform(const std::vector<ProgramWindow>& windows, const std::array<std::uint64_t, 8>& r)
{
    const ProgramWindow& top = windows.back();
    const Kind kind = weighted_pick<Weighted>(kinds, r[0], [](const Weighted& w) { return w.weight; }).kind;
    switch (kind) {
    case Kind::click_control:
        if (const Control* control = pick_control(top, r[1], false))
            return click_at(top, point_in(top, *control, r[2]), 1, 1) + named(control);
        [[fallthrough]];
    case Kind::click_anywhere: {
        const Point p = point_anywhere(top, r[2]);
        if (on_way_out(top, p))
            return "no click: " + std::to_string(p.x) + ',' + std::to_string(p.y) + " is a way out";
        return click_at(top, p, 1, 1);
    }
    case Kind::double_click: {
        const Control* control = below(r[1], 2) == 0 ? pick_control(top, r[3], false) : nullptr;
        const Point p = control ? point_in(top, *control, r[2]) : point_anywhere(top, r[2]);
        if (on_way_out(top, p))
            return "no double click: a way out";
        return click_at(top, p, 1, 2) + named(control);
    }
    case Kind::right_click: {
        const Control* control = below(r[1], 2) == 0 ? pick_control(top, r[3], true) : nullptr;
        const Point p = control ? point_in(top, *control, r[2]) : point_anywhere(top, r[2]);
        return click_at(top, p, 3, 1) + named(control);
    }
    case Kind::middle_click: {
        // Pastes the X selection into a text box under the pointer.
        const Control* control = below(r[1], 10) < 7 ? pick_control(top, r[3], true) : nullptr;
        const Point p = control ? point_in(top, *control, r[2]) : point_anywhere(top, r[2]);
        return click_at(top, p, 2, 1) + named(control);
    }
    case Kind::drag: {
        const Control* control = below(r[1], 2) == 0 ? pick_control(top, r[3], true) : nullptr;
        const Point from = control ? point_in(top, *control, r[2]) : point_anywhere(top, r[2]);
        const Point to = control ? point_in(top, *control, r[4]) : point_anywhere(top, r[4]);
        if (on_way_out(top, from) || on_way_out(top, to))
            return "no drag: a way out";
        if (top.role != Role::popup && windows_.focused() != top.id)
            windows_.focus(top.id);
        input_.drag(top.x + from.x, top.y + from.y, top.x + to.x, top.y + to.y);
        return "drag from " + std::to_string(from.x) + ',' + std::to_string(from.y) + " to " + std::to_string(to.x) + ','
               + std::to_string(to.y) + named(control);
    }
    case Kind::wheel: {
        const Point p = point_anywhere(top, r[2]);
        input_.move(top.x + p.x, top.y + p.y);
        const int button = below(r[1], 2) == 0 ? 4 : 5;
        input_.click(button, 1 + static_cast<int>(below(r[3], 3)));
        return std::string("wheel ") + (button == 4 ? "up" : "down") + " at " + std::to_string(p.x) + ',' + std::to_string(p.y);
    }
    case Kind::typing_key: {
        give_keyboard(windows);
        const KeyCode code = typing_key(r[1]);
        const bool shifted = below(r[2], 4) == 0;
        input_.key_code(code, shifted ? shift : 0);
        return "key " + input_.key_name(code, shifted);
    }
    case Kind::special_key: {
        give_keyboard(windows);
        const Combo& combo = special_keys[below(r[1], special_keys.size())];
        // Escape is the defeat screen's way out.
        if (combo.keysym == XK_Escape && top.role == Role::defeat)
            return "no Escape: the defeat screen's way out";
        input_.key(combo.keysym, combo.modifiers);
        return std::string("key ") + combo.name;
    }
    case Kind::paste: {
        // Mostly as a player pastes: a click into a text box first.
        std::string what;
        const Control* control = below(r[1], 2) == 0 ? pick_control(top, r[3], true) : nullptr;
        if (control)
            what = click_at(top, point_in(top, *control, r[2]), 1, 1) + named(control) + ", then ";
        give_keyboard(windows);
        const Combo& combo = paste_keys[below(r[4], paste_keys.size())];
        input_.key(combo.keysym, combo.modifiers);
        return what + "paste " + combo.name;
    }
    case Kind::edit_key: {
        give_keyboard(windows);
        const Combo& combo = edit_keys[below(r[1], edit_keys.size())];
        input_.key(combo.keysym, combo.modifiers);
        return std::string("key ") + combo.name;
    }
    case Kind::type_text: {
        give_keyboard(windows);
        std::string text;
        if (below(r[1], 3) == 0) {
            const std::size_t length = 1 + below(r[2], 20);
            for (std::size_t i = 0; i < length; ++i)
                text += static_cast<char>(0x20 + below(r[3] >> (i % 48), 95));
        } else {
            text = typed_texts[below(r[2], typed_texts.size())];
        }
        input_.type(text);
        std::string what = "typed \"" + (text.size() > 40 ? text.substr(0, 40) + "...(" + std::to_string(text.size()) + ")" : text) + '"';
        // In the save dialog a name is mostly typed to be saved under.
        if (top.role == Role::save_dialog && below(r[4], 2) == 0) {
            input_.key(XK_Return);
            what += " and Return";
        }
        return what;
    }
    case Kind::switch_layout: {
        const unsigned group = static_cast<unsigned>(below(r[1], 2));
        input_.lock_group(group);
        return group == 0 ? "layout us" : "layout ru";
    }
    case Kind::close_box: {
        // Closing a dialog or a message box; the main screens only at the end of a run. Popups
        // (menus, a dragged text's picture) are not a window manager's to close.
        for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
            if (!is_main_screen(window->role) && window->role != Role::popup) {
                windows_.close(window->id);
                return std::string("close ") + role_name(window->role) + " \"" + window->title + '"';
            }
        }
        return "no close: no dialog or message box is open";
    }
    case Kind::other_window: {
        const ProgramWindow& window = windows[below(r[1], windows.size())];
        const Point p = point_anywhere(window, r[2]);
        if (on_way_out(window, p))
            return "no click: a way out";
        return click_at(window, p, 1, 1) + " on " + role_name(window.role) + " \"" + window.title + '"';
    }
    case Kind::pause: {
        const int ms = 100 + static_cast<int>(below(r[1], 700));
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return "pause " + std::to_string(ms) + " ms";
    }
    }
    return "nothing";
}

void Monkey::wait_for_first_window()
{
    // Start-up of a sanitized build on a loaded machine can take a while.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        if (!windows_.list().empty())
            return;
        if (!alive(program_)) {
            ended_by_itself_ = true;
            log(nullptr, "the program ended before it showed a window");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw Failure(6, "no window of the program appeared within 60 s");
}

// The windows once there are any: a screen that hides itself to show the next leaves a moment
// with none. Empty when the program has ended.
std::vector<ProgramWindow> Monkey::settled_windows()
{
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    for (;;) {
        std::vector<ProgramWindow> windows = windows_.list();
        if (!windows.empty() || !alive(program_))
            return windows;
        if (Clock::now() > deadline)
            throw Failure(5, "the program has shown no window for 15 s, yet it still runs");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void Monkey::check_placement(const std::vector<ProgramWindow>& windows)
{
    for (const ProgramWindow& window : windows) {
        seen_.insert(window.role);
        if (window.role == Role::popup)
            continue;
        if (window.x < 0 || window.y < 0 || window.x >= input_.screen_width() || window.y >= input_.screen_height()) {
            std::ostringstream message;
            message << "the " << role_name(window.role) << " \"" << window.title << "\" (" << window.width << 'x'
                    << window.height << ") opened at " << window.x << ',' << window.y << " on a "
                    << input_.screen_width() << 'x' << input_.screen_height()
                    << " screen: its top-left corner is off the screen";
            throw Failure(4, message.str());
        }
    }
}

// The window thread's stack, as eu-stack reads it from the running program (empty without eu-stack).
std::string stack_of(pid_t pid)
{
    const std::string command = "eu-stack -1 -n 40 -p " + std::to_string(pid) + " 2>&1";
    std::string stack;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
            stack.append(buffer, read);
        pclose(pipe);
    }
    return stack;
}

void Monkey::check_answers(const std::vector<ProgramWindow>& windows, const std::string& after)
{
    std::string stack;
    const PingResult result = windows_.ping(windows, answer_limit_, give_up_, [&] { stack = stack_of(program_); });
    if (result.slowest > slowest_answer_) {
        slowest_answer_ = result.slowest;
        slowest_after_ = after;
    }
    const std::string where = stack.empty() ? "" : "\nthe window thread " + std::to_string(static_cast<int>(answer_limit_))
                                                       + " s after the ping:\n" + stack;
    if (!result.answered && alive(program_)) {
        std::ostringstream message;
        message << "the " << role_name(result.silent.role) << " \"" << result.silent.title
                << "\" has not answered a ping for " << give_up_ << " s after " << after << ": it is frozen" << where;
        throw Failure(3, message.str());
    }
    if (result.slowest > answer_limit_) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", result.slowest);
        std::ostringstream message;
        message << "the program took " << seconds << " s to answer a ping after " << after << ", more than the limit of "
                << answer_limit_ << " s" << where;
        throw Failure(7, message.str());
    }
}

void Monkey::run(int events, int exit_at)
{
    wait_for_first_window();
    for (index_ = 1; !ended_by_itself_; ++index_) {
        const int index = index_;
        const std::vector<ProgramWindow> windows = settled_windows();
        if (windows.empty()) {
            ended_by_itself_ = true;
            log(nullptr, "the program has ended");
            return;
        }
        check_placement(windows);
        check_answers(windows, index == 1 ? std::string("start-up") : "event #" + std::to_string(index - 1));
        // The run ends after its events, once the results screen has been seen, but never later
        // than twice its events; or early, at the event the plan says.
        const bool results_seen = seen_.count(Role::results) != 0;
        if (index - 1 == exit_at || (index > events && (results_seen || index > 2 * events))) {
            leave_program();
            return;
        }
        std::array<std::uint64_t, 8> r{};
        for (auto& value : r)
            value = random_();
        const std::string what = perform(windows, r);
        log(&windows.back(), what);
        ++performed_;
        // A player's pace, and a clock that gets to run between events.
        std::this_thread::sleep_for(std::chrono::milliseconds(15 + below(r[7], 40)));
    }
}

void Monkey::leave_program()
{
    // Dialogs and boxes go first (a screen behind a modal one ignores its close), then the top
    // screen is left by one of its ways out.
    std::uint64_t r = random_();
    for (int attempt = 0; attempt < 40; ++attempt, r = random_()) {
        const std::vector<ProgramWindow> windows = settled_windows();
        if (windows.empty())
            break;
        const ProgramWindow& top = windows.back();
        std::string what;
        const bool close = below(r, 2) == 0;
        switch (top.role) {
        case Role::menu:
        case Role::results:
            if (close) {
                windows_.close(top.id);
                what = "way out: close";
            } else {
                const Control& quit = *way_out_of(top.role);
                what = "way out: " + click_at(top, point_in(top, quit, r >> 8), 1, 1) + named(&quit);
            }
            break;
        case Role::game:
            windows_.close(top.id);
            what = "way out: close";
            break;
        case Role::defeat:
            if (close) {
                windows_.close(top.id);
                what = "way out: close";
            } else {
                give_keyboard(windows);
                const bool shifted = below(r >> 8, 2) == 0;
                input_.key(XK_Escape, shifted ? shift : 0);
                what = shifted ? "way out: key shift+Escape" : "way out: key Escape";
            }
            break;
        default:
            if (close && top.role != Role::popup) {
                windows_.close(top.id);
                what = "close";
            } else {
                give_keyboard(windows);
                input_.key(XK_Escape);
                what = "key Escape";
            }
            break;
        }
        log(&top, what);
        ++index_;
        // Wait until the window is gone before the next try.
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < deadline && windows_.viewable(top.id) && alive(program_))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    wait_for_end();
}

void Monkey::wait_for_end()
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!windows_.list().empty()) {
        if (Clock::now() > deadline)
            throw Failure(5, "the program's windows are still shown 10 s after its ways out were taken");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A sanitized build takes a moment to exit.
    const auto exit_deadline = Clock::now() + std::chrono::seconds(30);
    while (alive(program_)) {
        if (Clock::now() > exit_deadline)
            throw Failure(5, "the program still runs 30 s after its last window closed");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    log(nullptr, "the program has ended");
}

std::string Monkey::summary() const
{
    std::ostringstream text;
    text << performed_ << " events in " << static_cast<int>(elapsed()) << " s; windows seen:";
    const char* separator = " ";
    for (Role role : seen_) {
        text << separator << role_name(role);
        separator = ", ";
    }
    char slowest[32];
    std::snprintf(slowest, sizeof slowest, "%.2f", slowest_answer_);
    text << "; slowest answer to a ping " << slowest << " s";
    if (!slowest_after_.empty())
        text << " (after " << slowest_after_ << ')';
    return text.str();
}

int run_command(int argc, char** argv)
{
    if (argc != 8) {
        std::cerr << "usage: monkey run <seed> <pid> <event-log> <events> <exit-at> <answer-limit>\n";
        return 2;
    }
    const XDisplay display("monkey", 2);
    Monkey monkey(display, std::stoull(argv[2]), static_cast<pid_t>(std::stol(argv[3])), argv[4], std::stod(argv[7]));
    int code = 0;
    try {
        monkey.run(std::stoi(argv[5]), std::stoi(argv[6]));
    } catch (const Failure& failure) {
        std::cerr << "monkey: " << failure.what() << '\n';
        code = failure.code;
    }
    std::cout << monkey.summary() << std::endl;
    return code;
}

} // namespace
} // namespace monkey

int main(int argc, char** argv)
{
    using namespace monkey;
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "plan" && argc == 4) {
            const Plan plan = plan_of(std::stoull(argv[2]), std::stoi(argv[3]));
            std::cout << plan.screen << ' ' << plan.clipboard << ' ' << plan.primary << ' ' << plan.nasty_folder << ' '
                      << plan.speed << ' ' << plan.events << ' ' << plan.exit_at << '\n';
            return 0;
        }
        if (command == "text" && argc == 4) {
            std::mt19937_64 random(std::stoull(argv[3]));
            const std::string text = odd_text(argv[2], random);
            std::fwrite(text.data(), 1, text.size(), stdout);
            return 0;
        }
        if (command == "run")
            return run_command(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "monkey: " << error.what() << '\n';
        return 2;
    }
    std::cerr << "usage: monkey plan <seed> <events> | monkey text <kind> <seed> | monkey run ...\n";
    return 2;
}

/*
 * Finds the program's top-level windows on an X display, gives each a role, knows where the
 * controls of a role lie, and checks that the windows still answer. list() takes a snapshot of the
 * windows, and ping() takes such a list, sends numbered pings and waits for the answers. Windows
 * may vanish between any two calls, so the constructor first installs an error handler that lets
 * requests on them fail quietly. The methods share one display connection, and ping() takes events
 * off its queue.
 */
#include "windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <sys/select.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "x_close.h"
#include "x_ping.h"

namespace monkey {

const char* role_name(Role role)
{
    // There is no default case, so a compiler's switch warning can point out a role added without
    // a name.
    switch (role) {
    case Role::menu: return "menu";
    case Role::game: return "game screen";
    case Role::defeat: return "defeat screen";
    case Role::results: return "results screen";
    case Role::save_dialog: return "save dialog";
    case Role::message_box: return "message box";
    case Role::popup: return "popup";
    case Role::other: return "other window";
    }
    return "?";
}

bool is_main_screen(Role role)
{
    return role == Role::menu || role == Role::game || role == Role::defeat || role == Role::results;
}

// Negative coordinates make sense only as distances back from the right or bottom edge: in a
// window 400 wide, "Save" from -100 to -14 spans x 300 to 386. Entries that stop early take the
// defaults of Control. The tables are static, so the returned reference stays valid after the
// call.
const std::vector<Control>& controls_of(Role role)
{
    // The screens' controls where their layouts put them; the weights steer the monkey through a
    // game: the start button, the arrows and the fight buttons, the save button.
    static const std::map<Role, std::vector<Control>> controls{
        {Role::menu,
         {{"Edit1", 512, 208, 633, 229, 3, true},
          {"Edit2", 656, 208, 777, 229, 3, true},
          {"Button1", 784, 208, 865, 233, 2},
          {"Label6", 515, 106, 689, 121},
          {"Image1", 0, 0, 496, 409},
          {"Label5", 504, 368, 972, 394},
          {"BitBtn2", 744, 128, 849, 153, 0, false, true}}},
        {Role::game,
         {{"move_up", 42, 466, 63, 487, 4},
          {"move_down", 42, 514, 63, 535, 4},
          {"move_left", 18, 490, 39, 511, 4},
          {"move_right", 66, 490, 87, 511, 4},
          {"att_button", 2, 546, 103, 567, 4},
          {"auto_but", 2, 570, 103, 591, 3},
          {"skills tab", 130, 580, 190, 596, 2},
          {"weapons tab", 225, 580, 280, 596, 2},
          {"healing tab", 300, 580, 360, 596, 2},
          {"upg_at", 110, 606, 219, 627},
          {"upg_def", 230, 606, 339, 627},
          {"upg_lev", 422, 606, 531, 627},
          {"bue_weapon1 / bue_medecine1", 110, 618, 195, 631},
          {"bue_weapon2 / bue_medecine2", 214, 618, 299, 631},
          {"bue_weapon3", 318, 618, 451, 631},
          {"bue_weapon4", 462, 618, 587, 631},
          {"bue_medecine3", 478, 618, 683, 631},
          {"show_inside", 106, 514, 855, 575, 3, true},
          {"map_place", 2, 2, 858, 446, 2},
          {"infobox", 106, 450, 855, 511},
          {"TIME_MACHINE", 24, 632, 75, 656}}},
        {Role::results,
         {{"BitBtn1", 10, 90, 119, 111, 4},
          {"Memo1", 2, 114, 845, 567, 5, true},
          {"Label2", 232, 24, 640, 83},
          {"Label5", 0, 570, 862, 596},
          {"BitBtn2", 752, 88, 857, 113, 0, false, true}}},
        {Role::save_dialog,
         {{"file name", 108, -63, -120, -45, 4, true},
          {"Save", -100, -63, -14, -45, 3},
          {"Cancel", -100, -33, -14, -15},
          {"file type", 108, -33, -120, -15},
          {"file list", 118, 62, -14, -75, 4},
          {"list header", 118, 42, -14, 60},
          {"sidebar", 12, 42, 108, -75, 2},
          {"tool buttons", -170, 12, -14, 32, 2},
          {"look in", 108, 12, -190, 32}}},
        {Role::message_box, {{"button", -110, -42, -10, -10, 3}}},
    };
    // Something to refer to for the roles without an entry: defeat, popup and other.
    static const std::vector<Control> none;
    const auto found = controls.find(role);
    return found == controls.end() ? none : found->second;
}

namespace {

// Replaces Xlib's default handler, which prints the error and exits the process. Xlib ignores the
// returned value; callers learn of a failure from the result of their own request, as viewable()
// does.
int on_x_error(Display*, XErrorEvent*)
{
    // Windows come and go under the monkey: a request on one that has just gone fails harmlessly.
    return 0;
}

// The program's windows by their titles; the borderless defeat screen shares its title with the
// game screen and is told by its X window role.
Role role_of(const std::string& title, const std::string& window_role, bool override_redirect, int height)
{
    // The order of the tests matters: a popup is a popup whatever its title, and the window role
    // must be read before the title that two screens share.
    if (override_redirect)
        return Role::popup;
    if (window_role == "lose_form")
        return Role::defeat;
    if (title == "Брусвель - Главное меню")
        return Role::menu;
    // Only the exact height tells the game screen from a message box with the same title, so a
    // change in the game's layout height must be followed here.
    if (title == "Брусвель")
        return height == 686 ? Role::game : Role::message_box;
    if (title == "КОНЕЦ ИГРЫ")
        return Role::results;
    // The file dialog's own warnings and questions, far smaller than the dialog.
    if (height < 240)
        return Role::message_box;
    // Only windows at least 240 high get this far: with the save dialog's title, a height of 239
    // is a message box and 240 the dialog.
    return title == "Сохранить отчет игры" ? Role::save_dialog : Role::other;
}

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// The atoms are numbers given out by this display's server and mean nothing on another connection.
// Passing False creates an atom that does not exist yet, so the order in which programs start does
// not matter.
Windows::Windows(Display* display, pid_t program)
    : display_(display)
    , root_(DefaultRootWindow(display))
    , program_(program)
    , net_wm_ping_(XInternAtom(display, "_NET_WM_PING", False))
    , net_wm_pid_(XInternAtom(display, "_NET_WM_PID", False))
    , net_wm_name_(XInternAtom(display, "_NET_WM_NAME", False))
    , utf8_string_(XInternAtom(display, "UTF8_STRING", False))
    , wm_window_role_(XInternAtom(display, "WM_WINDOW_ROLE", False))
{
    // The handler is set for the whole process, not just for this display.
    XSetErrorHandler(on_x_error);
    listen_for_ping_answers(display_);
}

// Reads a single 32-bit number. A missing property, another type or a vanished window gives 0,
// which list() takes as "no pid".
long Windows::cardinal(Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    long value = 0;
    // Xlib hands over format 32 data as an array of long, even where long has 64 bits, hence the
    // cast to long.
    if (XGetWindowProperty(display_, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &left, &data)
            == Success
        && data && count == 1 && format == 32)
        value = *reinterpret_cast<long*>(data);
    // Xlib can allocate a buffer even when the checks above reject the value, so it is freed apart
    // from them.
    if (data)
        XFree(data);
    return value;
}

// Gives an empty string if the property is missing or its type is not exactly the one asked for.
// The length of 1024 counts 32-bit units, so text beyond 4096 bytes is cut off.
std::string Windows::text_property(Window window, Atom property, Atom type)
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display_, window, property, 0, 1024, False, type, &actual, &format, &count, &left, &data)
            == Success
        && data && format == 8)
        text.assign(reinterpret_cast<char*>(data), count);
    if (data)
        XFree(data);
    return text;
}

// Looks only at direct children of the root, in the server's stacking order, lowest first. The
// result is empty if the tree cannot be read.
std::vector<ProgramWindow> Windows::list()
{
    std::vector<ProgramWindow> result;
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, root_, &root, &parent, &children, &count))
        return result;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        // A window may have gone since the tree was read; its request then fails and it is
        // skipped.
        if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        // With pid 0, a popup is kept and an ordinary window dropped; a pid of another process is
        // dropped in both cases.
        const long pid = cardinal(children[i], net_wm_pid_);
        // Only the program maps windows on this server; its popups may carry no pid.
        if (pid != program_ && (pid != 0 || !attributes.override_redirect))
            continue;
        ProgramWindow window;
        window.id = children[i];
        window.title = text_property(children[i], net_wm_name_, utf8_string_);
        window.x = attributes.x;
        window.y = attributes.y;
        window.width = attributes.width;
        window.height = attributes.height;
        // The title and height must be filled in before this, as role_of() decides by them.
        window.role = role_of(window.title, text_property(children[i], wm_window_role_, XA_STRING),
                              attributes.override_redirect, window.height);
        Atom* protocols = nullptr;
        int protocol_count = 0;
        if (!attributes.override_redirect && XGetWMProtocols(display_, children[i], &protocols, &protocol_count)) {
            // A window that lists this protocol promises to send pings back; ping() passes over
            // the others.
            window.answers_pings = std::find(protocols, protocols + protocol_count, net_wm_ping_) != protocols + protocol_count;
            XFree(protocols);
        }
        result.push_back(window);
    }
    if (children)
        XFree(children);
    return result;
}

bool Windows::viewable(Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

// Sends all the pings first, then waits for them together, so one slow window does not delay the
// others' pings. Times are in seconds from the common start. Returns at once if no window answers
// pings. Events that are not ping answers are read and dropped, so a caller cannot find them in
// the queue later.
PingResult Windows::ping(const std::vector<ProgramWindow>& windows, double limit, double give_up,
                         const std::function<void()>& on_late)
{
    struct Pending {
        ProgramWindow window;
        long serial;
    };
    std::vector<Pending> pending;
    for (const ProgramWindow& window : windows) {
        if (!window.answers_pings)
            continue;
        // The counter runs on from call to call, so a late answer to an earlier ping() cannot
        // strike off a window waiting now.
        send_ping(display_, window.id, ++serial_);
        pending.push_back({window, serial_});
    }

    PingResult result;
    const auto start = std::chrono::steady_clock::now();
    auto last_look = start;
    bool late = false;
    while (!pending.empty()) {
        // XPending() also flushes the requests still buffered. The queue must be emptied before
        // select() below, which sees only the socket and not events Xlib has already read.
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            const std::optional<long> serial = ping_answer(display_, event);
            if (!serial)
                continue;
            std::erase_if(pending, [serial](const Pending& p) { return p.serial == *serial; });
            result.slowest = std::max(result.slowest, seconds_since(start));
        }
        if (pending.empty())
            break;
        // Taken once per round so that both tests of give_up agree: a round that gives up has just
        // removed the windows that are gone, and does not report one of them as silent.
        const double waited = seconds_since(start);
        // A window that the last event closed owes no answer; look for such windows now and then.
        if (waited >= give_up || std::chrono::steady_clock::now() - last_look > std::chrono::milliseconds(250)) {
            // Each check is a round trip to the server, which is why it is not made in every
            // round.
            std::erase_if(pending, [this](const Pending& p) { return !viewable(p.window.id); });
            last_look = std::chrono::steady_clock::now();
            if (pending.empty())
                break;
            if (waited >= give_up) {
                result.answered = false;
                // If several windows are silent, the first in the caller's order is reported.
                result.silent = pending.front().window;
                break;
            }
        }
        // Called at most once, and only before give_up: with a limit of 1 and a give_up of 5, in
        // the first round between the two. The time it takes counts towards give_up.
        if (waited >= limit && !late) {
            late = true;
            on_late();
        }
        // select() overwrites the set and may change the timeout, so both are made anew in each
        // round.
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display_), &readable);
        // 20 ms. This also bounds the delay when viewable() has moved an answer into Xlib's queue,
        // where select() cannot see it.
        timeval timeout{0, 20000};
        select(ConnectionNumber(display_) + 1, &readable, nullptr, nullptr, &timeout);
    }
    return result;
}

void Windows::close(Window window)
{
    ask_to_close(display_, window);
}

// The server refuses the focus to a window that is not viewable; the error handler swallows that,
// so the caller is not told.
void Windows::focus(Window window)
{
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    // Sends the request without waiting for it to be carried out. A later focused() on this
    // connection is handled after it.
    XFlush(display_);
}

// May give None or PointerRoot, which are no windows, or a child window whose id is not in list().
Window Windows::focused()
{
    Window window = None;
    int revert = 0;
    XGetInputFocus(display_, &window, &revert);
    return window;
}

} // namespace monkey

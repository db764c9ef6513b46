/*
 * Feeds fake pointer and key events to the X server through XTEST. Typing narrows step by step:
 * type and key turn characters or keysyms into key codes, and key_code presses and releases the
 * key between two calls of hold. Requests wait in Xlib's buffer until a flush, which the public
 * methods that send events do at their end. The locked keyboard group is server state, so type
 * saves it first and puts it back last.
 */
#include "x_input.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <stdexcept>

namespace monkey {

XInput::XInput(Display* display)
    : display_(display)
    , width_(DisplayWidth(display, DefaultScreen(display)))
    , height_(DisplayHeight(display, DefaultScreen(display)))
{
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor))
        throw std::runtime_error("the X server has no XTEST extension");
    int opcode = 0;
    // Xkb reads these two as the version the program was built with and overwrites them with the
    // server's, so the XTEST numbers must not be left in them.
    major = XkbMajorVersion;
    minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &event_base, &error_base, &major, &minor))
        throw std::runtime_error("the X server has no XKB extension");
}

void XInput::move(int x, int y)
{
    XTestFakeMotionEvent(display_, DefaultScreen(display_), std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1),
                         CurrentTime);
    XFlush(display_);
}

void XInput::click(int button, int count)
{
    for (int i = 0; i < count; ++i) {
        XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
        XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
    }
    XFlush(display_);
}

void XInput::drag(int from_x, int from_y, int to_x, int to_y)
{
    move(from_x, from_y);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    constexpr int steps = 6;
    // Multiplying before dividing makes the last step land exactly on the end: from 10 to 25 the
    // pointer passes 12, 15, 17, 20, 22 and 25.
    for (int step = 1; step <= steps; ++step)
        move(from_x + (to_x - from_x) * step / steps, from_y + (to_y - from_y) * step / steps);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
}

void XInput::hold(unsigned modifiers, bool down)
{
    const KeySym keys[] = {XK_Shift_L, XK_Control_L, XK_Alt_L};
    for (unsigned bit = 0; bit < 3; ++bit) {
        // Bit n stands for keys[n], so this order must match the values of shift, control and alt.
        if (modifiers & (1U << bit))
            XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keys[bit]), down ? True : False, CurrentTime);
    }
}

void XInput::key_code(KeyCode code, unsigned modifiers)
{
    // XKeysymToKeycode gives 0 for a keysym that is on no key; such a key is skipped, modifiers
    // included.
    if (code == 0)
        return;
    hold(modifiers, true);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    hold(modifiers, false);
    XFlush(display_);
}

void XInput::key(KeySym keysym, unsigned modifiers)
{
    key_code(XKeysymToKeycode(display_, keysym), modifiers);
}

void XInput::type(std::string_view text)
{
    XkbStateRec state{};
    XkbGetState(display_, XkbUseCoreKbd, &state);
    lock_group(0);
    for (char c : text) {
        if (c < 0x20 || c > 0x7e)
            continue;
        // Printable ASCII has keysyms equal to its codes.
        const auto keysym = static_cast<KeySym>(c);
        const KeyCode code = XKeysymToKeycode(display_, keysym);
        // For "A" on a US layout the unshifted keysym is "a", which differs, so Shift is held.
        const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != keysym;
        key_code(code, shifted ? shift : 0);
    }
    lock_group(state.locked_group);
}

void XInput::lock_group(unsigned group)
{
    XkbLockGroup(display_, XkbUseCoreKbd, group);
    XFlush(display_);
}

} // namespace monkey

namespace monkey {

std::string XInput::key_name(KeyCode code, bool shifted)
{
    XkbStateRec state{};
    XkbGetState(display_, XkbUseCoreKbd, &state);
    const KeySym keysym = XkbKeycodeToKeysym(display_, code, state.locked_group, shifted ? 1 : 0);
    const char* name = XKeysymToString(keysym);
    // A level without a keysym has no name, so key 38 would then read "code 38".
    return name ? name : "code " + std::to_string(code);
}

} // namespace monkey

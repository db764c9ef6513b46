// A mouse and a keyboard on an X server, worked through the XTEST extension as a person works them.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <string_view>

namespace monkey {

// Modifier keys held around a key, as a bit mask.
inline constexpr unsigned shift = 1, control = 2, alt = 4;

class XInput {
public:
    // Throws std::runtime_error when the server has no XTEST or XKB.
    explicit XInput(Display* display);

    // Screen coordinates; a point off the screen is moved onto its nearest edge.
    void move(int x, int y);
    void click(int button, int count = 1);
    // Button 1 held from one point to the other, in a few steps.
    void drag(int from_x, int from_y, int to_x, int to_y);
    void key(KeySym keysym, unsigned modifiers = 0);
    void key_code(KeyCode code, unsigned modifiers = 0);
    // Printable ASCII, typed on the first keyboard layout, which is then locked again as it was.
    void type(std::string_view text);
    // 0 the first layout, 1 the second.
    void lock_group(unsigned group);
    // What the key types on the layout locked now, e.g. "q", "Q" or "Cyrillic_ya".
    std::string key_name(KeyCode code, bool shifted);

    int screen_width() const { return width_; }
    int screen_height() const { return height_; }

private:
    void hold(unsigned modifiers, bool down);

    Display* display_;
    int width_;
    int height_;
};

} // namespace monkey

// press_keys <keysym-name>...: presses and releases each key in turn through XTEST, with no
// modifier key held, as a keyboard sends a lone key. (xdotool 3.20160805 holds Alt down with every
// function key under Debian unstable's X keymaps, so the game would see Alt+F5 for F5.)
// Exits with 2 on a name that is no keysym or a key that the keymap lacks.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>

#include "x_display.h"

int main(int argc, char* argv[])
{
    XDisplay display("press_keys", 1);
    for (int i = 1; i < argc; ++i) {
        const KeySym keysym = XStringToKeysym(argv[i]);
        const KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
        if (code == 0) {
            std::fprintf(stderr, "press_keys: no key %s on this keymap\n", argv[i]);
            return 2;
        }
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XSync(display, False);
    }
    return 0;
}

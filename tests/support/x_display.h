// The X display that DISPLAY names, for the programs that look at the game's windows and act on
// them; closed when it goes. Without one the program says so on stderr and ends with `failure_code`.
#pragma once

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

class XDisplay {
public:
    XDisplay(const char* program, int failure_code)
        : display_(XOpenDisplay(nullptr))
    {
        if (!display_) {
            std::fprintf(stderr, "%s: cannot open the display\n", program);
            std::exit(failure_code);
        }
    }

    ~XDisplay() { XCloseDisplay(display_); }

    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    operator Display*() const { return display_; }

private:
    Display* display_;
};

// Asks a window to close as a window manager's close button does: a WM_DELETE_WINDOW client
// message. Xvfb runs no window manager that could send it.
#pragma once

#include <X11/Xlib.h>

#include "x_wm_protocols.h"

inline void ask_to_close(Display* display, Window window)
{
    send_wm_protocol(display, window, "WM_DELETE_WINDOW", CurrentTime);
    XSync(display, False);
}

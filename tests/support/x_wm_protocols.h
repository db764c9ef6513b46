// A WM_PROTOCOLS client message, as a window manager sends one to a window. Xvfb runs no window
// manager, so the tests and tools send them themselves.
#pragma once

#include <X11/Xlib.h>

// `protocol` names the message (WM_DELETE_WINDOW, _NET_WM_PING); `stamp` and `extra` are its
// second and third words. Flushed, not waited for.
inline void send_wm_protocol(Display* display, Window window, const char* protocol, long stamp, long extra = 0)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, protocol, False));
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = extra;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

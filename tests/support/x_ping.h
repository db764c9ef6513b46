// Whether a window's program still answers: a _NET_WM_PING client message, which a Qt program
// answers from its event loop once it has handled every event that came before it. Xvfb runs no
// window manager, so the answer, sent to the root window, is read here.
#pragma once

#include <X11/Xlib.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <optional>

#include "x_wm_protocols.h"

// Makes the display receive the answers, which come to the root window.
inline void listen_for_ping_answers(Display* display)
{
    XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask | SubstructureNotifyMask);
}

// Sends the ping; the answer carries `stamp` back, in the timestamp's place.
inline void send_ping(Display* display, Window window, long stamp)
{
    send_wm_protocol(display, window, "_NET_WM_PING", stamp, static_cast<long>(window));
}

// The stamp of a ping's answer; nothing when the event is no such answer.
inline std::optional<long> ping_answer(Display* display, const XEvent& event)
{
    if (event.type != ClientMessage || event.xclient.message_type != XInternAtom(display, "WM_PROTOCOLS", False)
        || static_cast<Atom>(event.xclient.data.l[0]) != XInternAtom(display, "_NET_WM_PING", False))
        return std::nullopt;
    return event.xclient.data.l[1];
}

// True when the window's program answered within `timeout`.
inline bool ping_answered(Display* display, Window window, std::chrono::milliseconds timeout)
{
    listen_for_ping_answers(display);
    const long stamp = getpid();  // to know our answer from others'
    send_ping(display, window, stamp);

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        while (XPending(display)) {
            XEvent answer;
            XNextEvent(display, &answer);
            if (ping_answer(display, answer) == stamp)
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
}

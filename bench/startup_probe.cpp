// startup_probe [--leave] <program> [arguments]: starts the program and measures, from the moment it
// is started, when its first window is mapped and when that window's first pixels are painted.
// Then either closes the window as a window manager would and reports the peak resident memory of
// the whole run, or (--leave) leaves the program running and reports its process id and window.
// Output, one line: map_ms=… paint_ms=… then peak_kib=… exit=… or pid=… window=…
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "x_close.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool painted(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    // A window that is mapped but not yet painted shows the black root of Xvfb behind it.
    XImage* pixel = XGetImage(display, window, attributes.width - 4, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
    if (!pixel)
        return false;
    const bool drawn = (XGetPixel(pixel, 0, 0) & 0xFFFFFF) != 0;
    XDestroyImage(pixel);
    return drawn;
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    const bool leave = argc > 1 && std::strcmp(argv[1], "--leave") == 0;
    if (leave)
        ++first;
    if (first >= argc) {
        std::fprintf(stderr, "usage: startup_probe [--leave] <program> [arguments]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The program's output would hold a caller's pipe open after the probe itself has ended.
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        execvp(argv[first], argv + first);
        _exit(127);
    }

    Window window = 0;
    double map_ms = 0;
    while (!window) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect) {
            window = event.xmap.window;
            map_ms = ms_since(start);
        }
    }
    while (!painted(display, window))
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    const double paint_ms = ms_since(start);

    if (leave) {
        std::printf("map_ms=%.1f paint_ms=%.1f pid=%d window=%lu\n", map_ms, paint_ms, child, window);
        return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let start-up settle before closing
    ask_to_close(display, window);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf("map_ms=%.1f paint_ms=%.1f peak_kib=%ld exit=%d\n", map_ms, paint_ms, usage.ru_maxrss,
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    XCloseDisplay(display);
    return 0;
}

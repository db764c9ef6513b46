// window_ping <window-id> [timeout-ms]: exits 0 once the window's program has answered a ping,
// that is, has handled every X event sent to it before; 1 when it did not answer in time
// (10 s unless told).
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "x_display.h"
#include "x_ping.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: window_ping <window-id> [timeout-ms]\n");
        return 2;
    }
    const XDisplay display("window_ping", 2);
    const std::chrono::milliseconds timeout(argc == 3 ? std::strtol(argv[2], nullptr, 10) : 10000);
    const bool answered = ping_answered(display, std::strtoul(argv[1], nullptr, 0), timeout);
    return answered ? 0 : 1;
}

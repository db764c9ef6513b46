// send_close <window-id>: asks a window to close as a window manager's close button does.
#include <cstdio>
#include <cstdlib>

#include "x_close.h"
#include "x_display.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: send_close <window-id>\n");
        return 2;
    }
    const XDisplay display("send_close", 1);
    ask_to_close(display, std::strtoul(argv[1], nullptr, 0));
    return 0;
}

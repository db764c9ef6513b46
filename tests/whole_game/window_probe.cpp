// window_probe <window-id> <kind> <left> <top> <width> <height> [<kind> <left> <top> <width> <height>]...
// Reads rectangles of a mapped window's pixels from the X server and prints one number per
// rectangle, on one line:
//   ink    pixels of an enabled control: near-black caption text or the red of an arrow glyph
//          (a disabled caption is grey, a disabled arrow a grey and white outline)
//   hero   pixels of the hero's orange head and blue sweater
//   sum    a hash of the pixels, to see that a region has changed
// Exits with 3 when the window is gone or not mapped, so a caller can tell that a screen has closed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "x_display.h"

namespace {

struct Rgb {
    int r, g, b;
};

// A pixel of a 24-bit TrueColor image, as Xvfb's screens are.
Rgb rgb_of(const XImage* image, int x, int y)
{
    const auto* row = reinterpret_cast<const unsigned char*>(image->data) + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * (image->bits_per_pixel / 8), sizeof pixel);
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF)};
}

bool near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

bool is_ink(Rgb c)
{
    const bool dark = c.r < 80 && c.g < 80 && c.b < 80;
    const bool arrow_red = c.r > 200 && c.g < 60 && c.b < 60;
    return dark || arrow_red;
}

bool is_hero(Rgb c)
{
    // The two commonest colours of the hero picture besides its transparent black.
    return near(c, {0xF4, 0x96, 0x38}, 6) || near(c, {0x1C, 0x44, 0xAA}, 6);
}

bool failed = false;

int on_error(Display*, XErrorEvent*)
{
    failed = true;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 7 || (argc - 2) % 5 != 0) {
        std::fprintf(stderr, "usage: window_probe <window-id> <kind> <left> <top> <width> <height>...\n");
        return 2;
    }
    const XDisplay display("window_probe", 1);
    XSetErrorHandler(on_error);
    const Window window = std::strtoul(argv[1], nullptr, 0);
    std::string line;
    for (int arg = 2; arg < argc; arg += 5) {
        const std::string kind = argv[arg];
        const int left = std::atoi(argv[arg + 1]), top = std::atoi(argv[arg + 2]);
        const int width = std::atoi(argv[arg + 3]), height = std::atoi(argv[arg + 4]);
        if (kind != "ink" && kind != "hero" && kind != "sum") {
            std::fprintf(stderr, "window_probe: unknown kind %s\n", kind.c_str());
            return 2;
        }
        XImage* image = XGetImage(display, window, left, top, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        XSync(display, False);
        if (!image || failed)
            return 3;
        if (image->bits_per_pixel != 32 || image->byte_order != LSBFirst) {
            std::fprintf(stderr, "window_probe: a 24-bit screen is needed (Xvfb -screen 0 WxHx24)\n");
            return 2;
        }
        std::uint64_t value = kind == "sum" ? 1469598103934665603ull : 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgb c = rgb_of(image, x, y);
                if (kind == "ink")
                    value += is_ink(c);
                else if (kind == "hero")
                    value += is_hero(c);
                else
                    value = (value ^ static_cast<std::uint64_t>((c.r << 16) | (c.g << 8) | c.b)) * 1099511628211ull;
            }
        XDestroyImage(image);
        line += (line.empty() ? "" : " ") + std::to_string(value);
    }
    std::puts(line.c_str());
    return 0;
}

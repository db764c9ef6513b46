#include "title_bars.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <cstring>
#include <utility>
#include <wayland-client.h>

namespace platform {
namespace {

constexpr char setting[] = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
bool set_here = false;

// Whether Qt may show the windows through a Wayland compositor: the player asked for Qt's Wayland
// platform, or for none, and a compositor is named. A socket handed over in WAYLAND_SOCKET can be
// taken only once, and is left to Qt. Without a runtime folder libwayland would complain on stderr
// of a compositor's name, where Qt says in one line that no display can be reached.
bool may_show_on_wayland()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("WAYLAND_DISPLAY");
    return (platform.isEmpty() || platform.contains("wayland")) && !display.isEmpty()
        && (display.startsWith('/') || !qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        && !qEnvironmentVariableIsSet("WAYLAND_SOCKET");
}

void on_global(void* offered, wl_registry*, std::uint32_t, const char* interface, std::uint32_t)
{
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        *static_cast<bool*>(offered) = true;
}

void on_global_remove(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener registry_listener{on_global, on_global_remove};

} // namespace

bool compositor_frames_windows()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    bool offered = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &offered);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offered;
}

bool spare_title_bars()
{
    if (qEnvironmentVariableIsSet(setting) || !may_show_on_wayland() || !compositor_frames_windows())
        return false;
    qputenv(setting, "1");
    set_here = true;
    return true;
}

void take_back_title_bar_setting()
{
    if (std::exchange(set_here, false))
        qunsetenv(setting);
}

} // namespace platform

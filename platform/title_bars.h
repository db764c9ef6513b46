// Who draws the windows' title bars under Wayland: the compositor where it offers to, Qt elsewhere.
#pragma once

namespace platform {

// Before the application is created. Where Qt will show the windows through a Wayland compositor
// that frames them itself (it offers xdg-decoration: KDE's, wlroots' compositors), Qt is told to draw
// no title bars of its own (QT_WAYLAND_DISABLE_WINDOWDECORATION=1): Qt 6.4 loads EGL, Mesa and LLVM
// only to draw them, though every window is drawn in shared memory. Where the compositor frames
// nothing (GNOME's, weston), Qt draws them. A setting of the player's own is left as it is.
// Returns whether it set the variable.
bool spare_title_bars();

// Takes back the variable spare_title_bars set, once Qt has read it, so that no program the game
// starts (the browser of the site link) inherits it. A setting of the player's own stays.
void take_back_title_bar_setting();

// Whether the Wayland compositor the environment names announces the xdg-decoration manager, by
// which a window asks it for a frame; false when none can be reached.
bool compositor_frames_windows();

} // namespace platform

// The shell's "open this with its default program".
#pragma once

#include <QUrl>
#include <functional>

class QWidget;

namespace platform {

// Show commands of the shell.
inline constexpr int sw_show = 5;

// Opens `file` (here: a web address) with the user's default program, never through a
// command shell. Each text is copied into its own 80-character buffer and so cut to
// 79 characters. Returns a value above 32 on success, as the shell does, 0 on failure.
int shell_open(QWidget* owner, const char* file, const char* parameters, const char* directory, int show_command);

} // namespace platform

// What the application's own files share, and nothing else uses: the guard every way into the
// program's code passes, and the steps run_program takes before and after the message loop.
#pragma once

#include <QString>
#include <exception>
#include <memory>
#include <optional>

#include "application.h"

namespace platform::application_parts {

// Runs `work`; gives the message of an exception escaping it (empty for a thrown value that is no
// standard exception), or nothing when it ran to its end.
template <typename Work>
std::optional<QString> failure_of(Work&& work)
{
    try {
        work();
        return std::nullopt;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QString();
    }
}

// Runs `work`; an exception escaping it is shown in the error box, when there is an application
// to show it, and the call returns normally. Every way into the program's code passes here.
template <typename Work>
void guarded(Work&& work)
{
    if (const std::optional<QString> failure = failure_of(work); failure && application())
        show_error(*failure);
}

// The application, or where no display can be reached one line on stderr and the end of the
// program with code 1 (no_display.cpp).
std::unique_ptr<Application> start_application(int& argc, char** argv);

// SIGTERM and SIGINT terminate the application, as closing its window does (signals.cpp).
void close_on_signals(Application& application);
void stop_closing_on_signals();

} // namespace platform::application_parts

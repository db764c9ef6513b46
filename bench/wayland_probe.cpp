// wayland_probe <program> [arguments]: starts the program on the Wayland display of the environment
// and measures, from the moment it is started, when it first attaches a buffer to a surface: its
// first window drawn. The program's protocol traffic (WAYLAND_DEBUG=client on its stderr) comes
// through a pipe, and each line is timed as it arrives. Then the program is asked to end as a
// session that closes asks (SIGTERM), and the peak resident memory of the whole run is reported.
// Output, one line: buffer_ms=… peak_kib=… exit=… (exit is the signal's number plus 128 when the
// program ended by it, as a shell shows it)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A request of the program that attaches a buffer, as libwayland traces it up to 1.22 and from 1.23 on:
//   [1234567.890]  -> wl_surface@7.attach(wl_buffer@16, 0, 0)
//   [1234567.890] {Default Queue}  -> wl_surface#7.attach(wl_buffer#16, 0, 0)
bool attaches_buffer(std::string_view line)
{
    for (const std::string_view surface : {"-> wl_surface@", "-> wl_surface#"}) {
        const auto at = line.find(surface);
        if (at != std::string_view::npos
            && (line.find(".attach(wl_buffer@", at) != std::string_view::npos
                || line.find(".attach(wl_buffer#", at) != std::string_view::npos))
            return true;
    }
    return false;
}

// Reads what the program writes until `deadline` or its end; returns false at its end. With
// `until_attach`, returns as soon as a line attaches a buffer (and sets `attached`).
bool read_output(int pipe, std::string& pending, Clock::time_point deadline, bool until_attach, bool& attached)
{
    char buffer[65536];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return true;
        pollfd ready{pipe, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left)) <= 0)
            continue;
        const ssize_t count = read(pipe, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        if (!until_attach)
            continue;
        pending.append(buffer, static_cast<size_t>(count));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            if (attaches_buffer(std::string_view(pending).substr(0, end))) {
                attached = true;
                return true;
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: wayland_probe <program> [arguments]\n");
        return 2;
    }
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        return 1;

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        setenv("WAYLAND_DEBUG", "client", 1);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    close(output[1]);

    std::string pending;
    bool attached = false;
    const bool running = read_output(output[0], pending, start + std::chrono::seconds(60), true, attached);
    const double buffer_ms = ms_since(start);
    if (running) {
        // Start-up settles (and its traffic is read, so that the program never waits on a full
        // pipe) before the program is asked to end.
        read_output(output[0], pending, Clock::now() + std::chrono::milliseconds(300), false, attached);
        kill(child, SIGTERM);
        if (read_output(output[0], pending, Clock::now() + std::chrono::seconds(30), false, attached))
            kill(child, SIGKILL);  // still running after half a minute
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (!attached) {
        std::fprintf(stderr, "wayland_probe: %s attached no buffer (exit %d)\n", argv[1], code);
        return 1;
    }
    std::printf("buffer_ms=%.1f peak_kib=%ld exit=%d\n", buffer_ms, usage.ru_maxrss, code);
    return 0;
}

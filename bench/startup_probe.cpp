// Starts a program on the X display and reports, as one line of JSON, the
// milliseconds until its first top-level window is mapped and its
// proportional set size one second later. Then ends the program.
//   startup_probe PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Gives -1 when the file cannot be opened or has no Pss line, as when the process is already gone.
long PssKiB(pid_t pid) {
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps_rollup");
    for (std::string key; smaps >> key;) {
        if (key == "Pss:") {
            long kib = 0;
            smaps >> kib;
            return kib;
        }
        // Skips the rest of the line, so the next read starts at the following line's key.
        smaps.ignore(1 << 12, '\n');
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_probe PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 2;
    }
    // Asked for before the fork, so that even a very quick window is noticed; on the root window
    // this mask reports its direct children. The XSync then discards events already queued.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        // Reached only if execvp fails; _exit leaves without running the exit handlers copied from
        // the parent.
        _exit(127);
    }
    double mapped_ms = -1;
    const auto deadline = start + std::chrono::seconds(20);
    while (mapped_ms < 0 && std::chrono::steady_clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            // A window manager may put the window in a frame first, so whichever event arrives
            // earlier stops the clock.
            if (event.type == MapNotify || event.type == ReparentNotify) {
                mapped_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        // The polling pause bounds the timing error at roughly 0.2 ms plus scheduling delay.
        if (mapped_ms < 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Must come before the kill, while the process still has memory to measure.
    const long pss = PssKiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    std::printf("{\"mapped_ms\": %.1f, \"pss_kib\": %ld}\n", mapped_ms, pss);
    return mapped_ms < 0 ? 1 : 0;
}

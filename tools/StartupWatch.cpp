// Starts a program and watches a rectangle of the screen through the X server's damage reports:
// prints the time from the start of the process until the last drawing in the rectangle before
// it stayed untouched for a second (the first complete frame), and the peak resident memory of
// the program's process tree as wait4 reports it. It sleeps until the server reports drawing, so
// it takes no time from what it watches.
//   tovik-startup-watch X Y W H PROGRAM [ARGS...]
// prints "startup_ms=<ms> maxrss_kb=<kB>"; exit status 1 if nothing settled within 20 s.
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <xcb/damage.h>
#include <xcb/xcb.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Rect {
    int x, y, w, h;
    bool Meets(const xcb_rectangle_t& r) const
    {
        return r.x < x + w && x < r.x + r.width && r.y < y + h && y < r.y + r.height;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: tovik-startup-watch X Y W H PROGRAM [ARGS...]\n");
        return 2;
    }
    const Rect watched{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "tovik-startup-watch: no X server on DISPLAY\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    std::unique_ptr<xcb_damage_query_version_reply_t, decltype(&std::free)> version(
        damage && damage->present ? xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr)
                                  : nullptr,
        &std::free);
    if (!version) {
        std::fprintf(stderr, "tovik-startup-watch: the X server has no DAMAGE extension\n");
        return 2;
    }
    // Drawing anywhere on the screen damages the root window, each drawing reported as it happens.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    xcb_damage_create(x, xcb_generate_id(x), root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));  // the server has it

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[5], nullptr, nullptr, argv + 5, environ) != 0) {
        std::perror(argv[5]);
        return 2;
    }

    bool drawn = false, settled = false;
    Clock::time_point last = start;
    const Clock::time_point giveUp = start + std::chrono::seconds(20);
    while (!settled) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            if ((event->response_type & 0x7F) == damage->first_event + XCB_DAMAGE_NOTIFY &&
                watched.Meets(reinterpret_cast<xcb_damage_notify_event_t*>(event)->area)) {
                drawn = true;
                last = Clock::now();
            }
            std::free(event);
        }
        if (xcb_connection_has_error(x))
            break;
        const Clock::time_point now = Clock::now();
        const Clock::time_point until = drawn ? last + std::chrono::seconds(1) : giveUp;
        if (drawn && now >= until) {
            settled = true;
            break;
        }
        if (now >= giveUp)
            break;
        pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>((until < giveUp ? until : giveUp) - now);
        poll(&fd, 1, int(wait.count()));
    }
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    xcb_disconnect(x);
    if (!settled) {
        std::fprintf(stderr, "the screen did not settle\n");
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(last - start).count();
    std::printf("startup_ms=%.1f maxrss_kb=%ld\n", ms, usage.ru_maxrss);
    return 0;
}

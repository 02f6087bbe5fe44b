// Starts a program and watches a rectangle of the screen: prints the time from the start of the
// process until the rectangle first showed what it then kept showing for a second (the first
// complete frame), and the program's peak resident memory.
//   tovik-startup-watch X Y W H PROGRAM [ARGS...]
// prints "startup_ms=<ms> maxrss_kb=<kB>"; exit status 1 if nothing settled within 20 s.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

extern char** environ;

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: tovik-startup-watch X Y W H PROGRAM [ARGS...]\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    QScreen* screen = QGuiApplication::primaryScreen();
    auto grab = [&] { return screen->grabWindow(0, x, y, w, h).toImage(); };
    const QImage background = grab();

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[5], nullptr, nullptr, argv + 5, environ) != 0) {
        std::perror(argv[5]);
        return 2;
    }

    QImage last = background;
    Clock::time_point since = start;
    bool settled = false;
    while (Clock::now() - start < std::chrono::seconds(20)) {
        QImage now = grab();
        const Clock::time_point at = Clock::now();
        if (now != last) {
            last = std::move(now);
            since = at;
        } else if (last != background && at - since >= std::chrono::seconds(1)) {
            settled = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!settled) {
        std::fprintf(stderr, "the screen did not settle\n");
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(since - start).count();
    std::printf("startup_ms=%.1f maxrss_kb=%ld\n", ms, usage.ru_maxrss);
    return 0;
}

// Cold start and peak memory of a program, seen from outside, beside a baseline program.
//
//   bench_cold_start [--quick] [--runs N] PROGRAM BASELINE
//
// The time runs from just before the program is spawned to its window's first paint: this X
// client watches the root window for new top-level windows, puts a DAMAGE object on each as it
// is created (before it can be mapped), and takes the first moment at which the damage drawn
// into a mapped window covers the whole window and the window holds more than one colour. The
// program needs no hook for it: the X server reports the drawing itself.
//
// Peak memory is VmHWM from /proc/<pid>/status 300 ms after that paint, once start-up has
// settled; then the program is ended. The two programs take turns, each run after one unmeasured
// warm-up of each (page cache, font caches), and the medians are compared.
//
// Needs DISPLAY to name an X server with the DAMAGE extension (Xvfb has it) and nothing else
// on it creating windows.
#include "Report.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <csignal>
#include <cstdlib>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr long long kTimeoutNs = 30'000'000'000LL;

struct Sample {
    double ms = 0;
    double peakMb = 0;
};

struct Tracked {
    Damage damage = 0;
    bool mapped = false;
    int left = 0, top = 0, right = 0, bottom = 0; // the damage drawn so far
    bool any = false;
};

class Watcher {
public:
    Watcher() {
        m_display = XOpenDisplay(nullptr);
        if (m_display == nullptr) {
            std::fprintf(stderr, "bench_cold_start: cannot open the X display\n");
            std::exit(1);
        }
        int error = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &error)) {
            std::fprintf(stderr, "bench_cold_start: the X server has no DAMAGE extension\n");
            std::exit(1);
        }
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XSync(m_display, False);
    }
    ~Watcher() { XCloseDisplay(m_display); }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // Forgets what earlier runs left: their windows are gone with their processes.
    void Reset() {
        XSync(m_display, False);
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
        }
        m_windows.clear();
    }

    // The moment (NowNs) of the first full paint of a new top-level window, or nothing when
    // none came before the deadline or the program ended.
    std::optional<long long> FirstPaint(pid_t pid, long long deadline) {
        const int fd = ConnectionNumber(m_display);
        while (bench::NowNs() < deadline) {
            if (XPending(m_display) == 0) {
                pollfd wait{fd, POLLIN, 0};
                ::poll(&wait, 1, 50);
                // Looks without reaping: the caller ends and reaps the program in every case.
                siginfo_t info{};
                if (XPending(m_display) == 0 &&
                    ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) ==
                        0 &&
                    info.si_pid == pid) {
                    std::fprintf(stderr, "bench_cold_start: the program ended before painting\n");
                    return std::nullopt;
                }
                continue;
            }
            XEvent event;
            XNextEvent(m_display, &event);
            const long long now = bench::NowNs();
            if (event.type == CreateNotify &&
                event.xcreatewindow.parent == DefaultRootWindow(m_display)) {
                Tracked tracked;
                tracked.damage = XDamageCreate(m_display, event.xcreatewindow.window,
                                               XDamageReportRawRectangles);
                m_windows[event.xcreatewindow.window] = tracked;
                XFlush(m_display);
            } else if (event.type == MapNotify) {
                auto it = m_windows.find(event.xmap.window);
                if (it != m_windows.end()) {
                    it->second.mapped = true;
                }
            } else if (event.type == m_damageEvent + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                auto it = m_windows.find(damage.drawable);
                if (it == m_windows.end() || !it->second.mapped) {
                    continue;
                }
                Tracked& tracked = it->second;
                Extend(tracked, damage.area);
                const XRectangle& size = damage.geometry;
                if (size.width >= 100 && size.height >= 100 && tracked.left <= 0 &&
                    tracked.top <= 0 && tracked.right >= size.width &&
                    tracked.bottom >= size.height) {
                    if (Drawn(damage.drawable, size.width, size.height)) {
                        return now;
                    }
                    tracked.any = false; // a plain fill: wait for the real paint
                }
            }
        }
        std::fprintf(stderr, "bench_cold_start: no window painted in time\n");
        return std::nullopt;
    }

private:
    static void Extend(Tracked& tracked, const XRectangle& area) {
        const int right = area.x + area.width;
        const int bottom = area.y + area.height;
        if (!tracked.any) {
            tracked = {tracked.damage, tracked.mapped, area.x, area.y, right, bottom, true};
            return;
        }
        tracked.left = std::min(tracked.left, static_cast<int>(area.x));
        tracked.top = std::min(tracked.top, static_cast<int>(area.y));
        tracked.right = std::max(tracked.right, right);
        tracked.bottom = std::max(tracked.bottom, bottom);
    }

    // True when the window holds more than one colour: something was drawn, not only cleared.
    bool Drawn(Window window, int width, int height) {
        XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return false;
        }
        const unsigned long first = XGetPixel(image, 0, 0);
        bool varied = false;
        for (int y = 0; y < height && !varied; y += 3) {
            for (int x = 0; x < width && !varied; x += 3) {
                varied = XGetPixel(image, x, y) != first;
            }
        }
        XDestroyImage(image);
        return varied;
    }

    Display* m_display = nullptr;
    int m_damageEvent = 0;
    std::map<Window, Tracked> m_windows;
};

std::optional<Sample> Measure(Watcher& watcher, const std::string& program) {
    watcher.Reset();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const long long start = bench::NowNs();
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "bench_cold_start: cannot start %s\n", program.c_str());
        return std::nullopt;
    }
    const std::optional<long long> painted = watcher.FirstPaint(pid, start + kTimeoutNs);
    std::optional<Sample> sample;
    if (painted) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const long peakKb = bench::StatusKb(std::to_string(pid), "VmHWM");
        sample = Sample{static_cast<double>(*painted - start) / 1e6,
                        static_cast<double>(peakKb) / 1024.0};
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return sample;
}

std::string Name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int main(int argc, char** argv) {
    const bool quick = bench::Quick(argc, argv);
    int runs = quick ? 1 : 10;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quick") {
            continue;
        }
        if (arg == "--runs" && i + 1 < argc) {
            runs = bench::IntArgument("bench_cold_start", argv[++i]);
        } else {
            programs.push_back(arg);
        }
    }
    if (programs.size() != 2 || runs < 1) {
        std::fprintf(stderr, "usage: bench_cold_start [--quick] [--runs N] PROGRAM BASELINE\n");
        return 2;
    }
    // The programs run as a user starts them: on the X server, with sound on a dummy device.
    ::unsetenv("QT_QPA_PLATFORM");
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);

    Watcher watcher;
    if (!quick) {
        for (const std::string& program : programs) {
            if (!Measure(watcher, program)) {
                return 1;
            }
        }
    }
    std::vector<double> ms[2];
    std::vector<double> mb[2];
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < 2; ++p) {
            const std::optional<Sample> sample = Measure(watcher, programs[p]);
            if (!sample) {
                return 1;
            }
            ms[p].push_back(sample->ms);
            mb[p].push_back(sample->peakMb);
        }
    }

    const std::string app = Name(programs[0]);
    const std::string bare = Name(programs[1]);
    bench::Title("cold start to first painted window, median of " + std::to_string(runs) + " runs");
    for (std::size_t p = 0; p < 2; ++p) {
        bench::Line(Name(programs[p]) + ": median " + bench::Format("%.1f", bench::Median(ms[p])) +
                    " ms (min " + bench::Format("%.1f", bench::Min(ms[p])) + ", max " +
                    bench::Format("%.1f", bench::Max(ms[p])) + "), peak RSS median " +
                    bench::Format("%.1f", bench::Median(mb[p])) + " MB");
    }
    const double timeRatio = bench::Ratio(bench::Median(ms[0]), bench::Median(ms[1]));
    bench::Result("cold start of " + app, bench::Format("%.1f ms", bench::Median(ms[0])),
                  bare + " " + bench::Format("%.1f ms", bench::Median(ms[1])),
                  bench::Format("%.2f", timeRatio), "<= 1.15 x " + bare, timeRatio <= 1.15);
    const double memoryRatio = bench::Ratio(bench::Median(mb[0]), bench::Median(mb[1]));
    bench::Result("peak RSS of " + app, bench::Format("%.1f MB", bench::Median(mb[0])),
                  bare + " " + bench::Format("%.1f MB", bench::Median(mb[1])),
                  bench::Format("%.2f", memoryRatio), "<= 1.15 x " + bare, memoryRatio <= 1.15);
    return 0;
}

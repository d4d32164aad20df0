// Cold start, peak memory and instructions to the first paint of a program, seen from outside,
// beside two baseline programs.
//
//   bench_cold_start [--quick] [--runs N] [--no-instructions] PROGRAM HAND_WRITTEN BARE
//
// PROGRAM is namescore-a; HAND_WRITTEN the same window written by hand in Qt Widgets; BARE a
// window of the same size with one label in the banner's font. The goals are set against
// HAND_WRITTEN; the ratios against BARE are printed without one.
//
// The time runs from just before the program is spawned to its window's first paint: this X
// client watches the root window for new top-level windows, puts a DAMAGE object on each as it
// is created (before it can be mapped), and takes the first moment at which the damage drawn
// into a mapped window covers the whole window and the window holds more than one colour. The
// program needs no hook for it: the X server reports the drawing itself.
//
// Peak memory is VmHWM from /proc/<pid>/status 300 ms after that paint, once start-up has
// settled; then the program is ended. The programs take turns, each run after one unmeasured
// warm-up of each (page cache, font caches), and the medians are compared.
//
// Instructions to the first paint are counted once per program under valgrind's callgrind,
// which dumps its counts when the program first calls QBackingStore::flush: the call that hands
// the first painted window to the X server. Every Qt Widgets window reaches it, so the three
// programs are counted to the same point without a hook in any of them. The counts barely move
// between runs, unlike the times on a shared machine. --no-instructions leaves them out, for
// programs that valgrind cannot run (those built with AddressSanitizer).
//
// Needs DISPLAY to name an X server with the DAMAGE extension (Xvfb has it) and nothing else
// on it creating windows, and valgrind on PATH.
#include "Report.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
// Under callgrind a program runs some fifty times slower.
constexpr long long kCountTimeoutNs = 300'000'000'000LL;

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

// Starts the program (argv[0] found on PATH when it holds no slash); 0 when it cannot be started.
pid_t Spawn(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& arg : command) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "bench_cold_start: cannot start %s\n", argv[0]);
        return 0;
    }
    return pid;
}

void End(pid_t pid) {
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

std::optional<Sample> Measure(Watcher& watcher, const std::string& program) {
    watcher.Reset();
    const long long start = bench::NowNs();
    const pid_t pid = Spawn({program});
    if (pid == 0) {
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
    End(pid);
    return sample;
}

// The "totals:" line of a callgrind profile, or nothing.
std::optional<double> Totals(const std::filesystem::path& profile) {
    std::ifstream in(profile);
    std::string line;
    const std::string key = "totals:";
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) == 0) {
            return std::stod(line.substr(key.size()));
        }
    }
    return std::nullopt;
}

// Instructions the program executes from its start to its first QBackingStore::flush, counted
// by callgrind. The dump is written before the flush runs, so once the window is seen painted
// the count is on disk.
std::optional<double> CountToFirstPaint(Watcher& watcher, const std::string& program,
                                        const std::filesystem::path& folder) {
    watcher.Reset();
    const std::string out = (folder / "callgrind.out").string();
    const pid_t pid =
        Spawn({"valgrind", "--tool=callgrind", "--quiet", "--callgrind-out-file=" + out + ".%p",
               "--dump-before=QBackingStore::flush*", program});
    if (pid == 0) {
        return std::nullopt;
    }
    const std::optional<long long> painted =
        watcher.FirstPaint(pid, bench::NowNs() + kCountTimeoutNs);
    End(pid);
    if (!painted) {
        return std::nullopt;
    }
    // The first dump, part 1: from the start to just before the first flush.
    const std::optional<double> count = Totals(out + "." + std::to_string(pid) + ".1");
    if (!count) {
        std::fprintf(stderr, "bench_cold_start: callgrind wrote no count for %s\n",
                     program.c_str());
    }
    return count;
}

std::string Name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int main(int argc, char** argv) {
    const bool quick = bench::Quick(argc, argv);
    int runs = quick ? 1 : 10;
    bool countInstructions = true;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quick") {
            continue;
        }
        if (arg == "--no-instructions") {
            countInstructions = false;
            continue;
        }
        if (arg == "--runs" && i + 1 < argc) {
            runs = bench::IntArgument("bench_cold_start", argv[++i]);
        } else {
            programs.push_back(arg);
        }
    }
    if (programs.size() != 3 || runs < 1) {
        std::fprintf(stderr, "usage: bench_cold_start [--quick] [--runs N] [--no-instructions] "
                             "PROGRAM HAND_WRITTEN BARE\n");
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
    constexpr std::size_t kPrograms = 3;
    std::array<std::vector<double>, kPrograms> ms;
    std::array<std::vector<double>, kPrograms> mb;
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < kPrograms; ++p) {
            const std::optional<Sample> sample = Measure(watcher, programs[p]);
            if (!sample) {
                return 1;
            }
            ms[p].push_back(sample->ms);
            mb[p].push_back(sample->peakMb);
        }
    }

    char folderTemplate[] = "/tmp/bench_cold_start.XXXXXX";
    if (::mkdtemp(folderTemplate) == nullptr) {
        std::fprintf(stderr, "bench_cold_start: cannot make a folder for the profiles\n");
        return 1;
    }
    const std::filesystem::path folder = folderTemplate;
    std::array<double, kPrograms> instructions{};
    for (std::size_t p = 0; p < kPrograms && countInstructions; ++p) {
        const std::optional<double> count = CountToFirstPaint(watcher, programs[p], folder);
        if (!count) {
            std::filesystem::remove_all(folder);
            return 1;
        }
        instructions[p] = *count;
    }
    std::filesystem::remove_all(folder);

    bench::Title("cold start to first painted window, median of " + std::to_string(runs) + " runs");
    for (std::size_t p = 0; p < kPrograms; ++p) {
        bench::Line(Name(programs[p]) + ": median " + bench::Format("%.1f", bench::Median(ms[p])) +
                    " ms (min " + bench::Format("%.1f", bench::Min(ms[p])) + ", max " +
                    bench::Format("%.1f", bench::Max(ms[p])) + "), peak RSS median " +
                    bench::Format("%.1f", bench::Median(mb[p])) + " MB" +
                    (countInstructions ? ", " + bench::Format("%.1f", instructions[p] / 1e6) +
                                             "M instructions to the first paint"
                                       : std::string()));
    }

    const std::string app = Name(programs[0]);
    struct Goals {
        double instructions, memory, time;
    };
    // Against the hand-written window: our layer may cost no more than writing the window out.
    // Against the bare window: printed, no goal.
    const std::array<std::optional<Goals>, kPrograms> goals = {
        std::nullopt, Goals{1.00, 1.02, 1.05}, std::nullopt};
    for (std::size_t p = 1; p < kPrograms; ++p) {
        const std::string base = Name(programs[p]);
        const auto report = [&](const std::string& figure, const std::string& value,
                                const std::string& baseline, double ratio, double Goals::*limit) {
            const std::string shown = bench::Format("%.2f", ratio);
            std::string against = base;
            against.append(" ").append(baseline);
            if (goals[p]) {
                const double bound = (*goals[p]).*limit;
                std::string goal = "<= ";
                goal.append(bench::Format("%.2f", bound)).append(" x ").append(base);
                bench::Result(figure, value, against, shown, goal, ratio <= bound);
            } else {
                bench::Shown(figure, value, against, shown);
            }
        };
        if (countInstructions) {
            report("instructions to first paint of " + app,
                   bench::Format("%.1fM", instructions[0] / 1e6),
                   bench::Format("%.1fM", instructions[p] / 1e6),
                   bench::Ratio(instructions[0], instructions[p]), &Goals::instructions);
        }
        const double peak = bench::Median(mb[0]);
        report("peak RSS of " + app, bench::Format("%.1f MB", peak),
               bench::Format("%.1f MB", bench::Median(mb[p])),
               bench::Ratio(peak, bench::Median(mb[p])), &Goals::memory);
        const double time = bench::Median(ms[0]);
        report("cold start of " + app, bench::Format("%.1f ms", time),
               bench::Format("%.1f ms", bench::Median(ms[p])),
               bench::Ratio(time, bench::Median(ms[p])), &Goals::time);
    }
    return 0;
}

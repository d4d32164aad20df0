// How late a pause of WaitPumpingMessages ends, beside a plain clock_nanosleep of the same
// length (the kernel's own lateness, the floor) and a QTimer of Qt's default coarse type in a
// nested event loop (what a Qt program would write instead). The three kinds take turns, so
// a burst of load on the machine lands on all of them alike.
#include "Report.h"
#include "WaitPumpingMessages.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace {

double OvershootMs(long long startNs, long long pauseMs) {
    return static_cast<double>(bench::NowNs() - startNs - pauseMs * 1'000'000LL) / 1e6;
}

double Pumping(long long ms) {
    const long long start = bench::NowNs();
    namescore::WaitPumpingMessages(ms);
    return OvershootMs(start, ms);
}

double Nanosleep(long long ms) {
    const long long start = bench::NowNs();
    timespec pause{static_cast<time_t>(ms / 1000), static_cast<long>((ms % 1000) * 1'000'000)};
    while (::clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, &pause) != 0) {
    }
    return OvershootMs(start, ms);
}

double CoarseQTimer(long long ms) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    const long long start = bench::NowNs();
    timer.start(static_cast<int>(ms));
    loop.exec();
    return OvershootMs(start, ms);
}

std::string Stats(const std::vector<double>& values) {
    return "median " + bench::Format("%.3f", bench::Median(values)) + " ms, max " +
           bench::Format("%.3f", bench::Max(values)) + " ms, min " +
           bench::Format("%.3f", bench::Min(values)) + " ms";
}

} // namespace

int main(int argc, char** argv) {
    const bool quick = bench::Quick(argc, argv);
    QApplication application(argc, argv);
    // A shown window, as in the programs: its surface and input connection are part of what
    // the dispatcher watches while it sleeps.
    QWidget window;
    window.resize(200, 100);
    window.show();
    QApplication::processEvents();

    const int count = quick ? 3 : 20;
    const long long ms = quick ? 50 : 600;
    Nanosleep(5);
    Pumping(5);
    CoarseQTimer(5);

    std::vector<double> pumping;
    std::vector<double> nanosleep;
    std::vector<double> coarse;
    for (int i = 0; i < count; ++i) {
        pumping.push_back(Pumping(ms));
        nanosleep.push_back(Nanosleep(ms));
        coarse.push_back(CoarseQTimer(ms));
    }

    bench::Title("overshoot of WaitPumpingMessages, " + std::to_string(count) + " pauses of " +
                 std::to_string(ms) + " ms (negative: early)");
    bench::Line("WaitPumpingMessages   " + Stats(pumping));
    bench::Line("clock_nanosleep       " + Stats(nanosleep));
    bench::Line("QTimer (coarse)       " + Stats(coarse));
    const double median = bench::Median(pumping);
    const double max = bench::Max(pumping);
    const double baseline = bench::Median(nanosleep);
    const double ratio = bench::Ratio(median, baseline);
    bench::Line("ratio of medians      " + bench::Format("%.2f", ratio) + " x clock_nanosleep");
    const bool met =
        median <= 1.0 && max <= 3.0 && median - baseline <= 1.0 && bench::Min(pumping) >= 0.0;
    bench::Result("wait overshoot (" + std::to_string(ms) + " ms x" + std::to_string(count) + ")",
                  "median " + bench::Format("%.3f", median) + " ms, max " +
                      bench::Format("%.3f", max) + " ms",
                  "nanosleep median " + bench::Format("%.3f", baseline) + " ms, max " +
                      bench::Format("%.3f", bench::Max(nanosleep)) + " ms; QTimer coarse median " +
                      bench::Format("%.3f", bench::Median(coarse)) + " ms",
                  bench::Format("%.2f", ratio),
                  "median <= 1 ms, max <= 3 ms, within 1 ms of nanosleep, never early", met);
    return 0;
}

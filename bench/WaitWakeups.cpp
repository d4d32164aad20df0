// How often the UI thread wakes during a pause with no input, beside the same process idle in
// its main loop for as long. A pause should sleep through: the timer's expiry is its one
// wake-up, as the idle loop's quitting timer is its one.
#include "Report.h"
#include "Timer.h"
#include "WaitPumpingMessages.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace {

struct Wakes {
    double switches = 0; // voluntary context switches of the UI thread
    double waits = 0;    // wakes that the platform's wait counted
};

// Lets start-up work (exposes, deferred deletes, the input connection's first replies) finish
// so it lands in neither figure.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

Wakes Pause(int ms) {
    Settle();
    const long switches = bench::VoluntarySwitches();
    const std::uint64_t waits = platform::WaitWakeCount();
    namescore::WaitPumpingMessages(ms);
    return {static_cast<double>(bench::VoluntarySwitches() - switches),
            static_cast<double>(platform::WaitWakeCount() - waits)};
}

Wakes Idle(int ms) {
    Settle();
    const long switches = bench::VoluntarySwitches();
    const std::uint64_t waits = platform::WaitWakeCount();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return {static_cast<double>(bench::VoluntarySwitches() - switches),
            static_cast<double>(platform::WaitWakeCount() - waits)};
}

} // namespace

int main(int argc, char** argv) {
    const bool quick = bench::Quick(argc, argv);
    QApplication application(argc, argv);
    QWidget window;
    window.resize(200, 100);
    window.show();

    const int ms = quick ? 300 : 2000;
    const int rounds = quick ? 1 : 3;
    std::vector<double> pauseSwitches;
    std::vector<double> pauseWaits;
    std::vector<double> idleSwitches;
    for (int i = 0; i < rounds; ++i) {
        const Wakes pause = Pause(ms);
        const Wakes idle = Idle(ms);
        pauseSwitches.push_back(pause.switches);
        pauseWaits.push_back(pause.waits);
        idleSwitches.push_back(idle.switches);
    }

    bench::Title("wake-ups of the UI thread in " + std::to_string(ms) +
                 " ms with no input, median of " + std::to_string(rounds));
    const double pause = bench::Median(pauseSwitches);
    const double idle = bench::Median(idleSwitches);
    bench::Line("WaitPumpingMessages    " + bench::Format("%.0f", pause) +
                " voluntary switches (max " + bench::Format("%.0f", bench::Max(pauseSwitches)) +
                "), " + bench::Format("%.0f", bench::Median(pauseWaits)) +
                " wakes counted by platform::WaitWakeCount");
    bench::Line("idle main loop         " + bench::Format("%.0f", idle) +
                " voluntary switches (max " + bench::Format("%.0f", bench::Max(idleSwitches)) +
                ")");
    bench::Result("UI wake-ups in a " + std::to_string(ms) + " ms pause",
                  bench::Format("%.0f", pause) + " switches, " +
                      bench::Format("%.0f", bench::Median(pauseWaits)) + " waits",
                  "idle loop " + bench::Format("%.0f", idle) + " switches",
                  idle > 0 ? bench::Format("%.2f", pause / idle) : std::string("-"),
                  "<= 2 more than idle", pause <= idle + 2);
    return 0;
}

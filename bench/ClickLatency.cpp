// How long a click takes from arriving in the UI thread's queue to its handler, during a pause
// of WaitPumpingMessages, beside the same click during a plain event loop.
//
// A second thread plays the input: while the UI thread sleeps (30 ms into a 100 ms pause or
// loop) it posts a left-button press and release to a real QPushButton; the button's clicked
// signal stamps the time. Posting from another thread wakes the dispatcher the way input from
// the window system does. The button repaints itself at once on press and on release, before
// it emits clicked, so the click's figure holds two paints of the button; a queued call to a
// function, measured the same way, shows the dispatch alone.
#include "Report.h"
#include "WaitPumpingMessages.h"

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

constexpr int kPauseMs = 100;
constexpr int kPostAfterMs = 30;

class Poster {
public:
    explicit Poster(QPushButton& button) : m_button(button) {
        m_device = QPointingDevice::primaryPointingDevice();
        m_thread = std::thread([this] { Run(); });
    }
    ~Poster() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    // The next click (or queued call, with `call`) is posted kPostAfterMs from now; returns at
    // once.
    void Arm(bool call) {
        m_call.store(call);
        {
            std::lock_guard lock(m_mutex);
            ++m_armed;
        }
        m_wake.notify_one();
    }
    long long PostedAt() const { return m_postedAt.load(); }
    long long CalledAt() const { return m_calledAt.load(); }
    void ForgetCall() { m_calledAt.store(0); }

private:
    void Run() {
        long long done = 0;
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return m_stop || m_armed > done; });
                if (m_stop) {
                    return;
                }
                done = m_armed;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kPostAfterMs));
            const QPointF at(m_button.width() / 2.0, m_button.height() / 2.0);
            m_postedAt.store(bench::NowNs());
            if (m_call.load()) {
                QMetaObject::invokeMethod(
                    &m_button, [this] { m_calledAt.store(bench::NowNs()); }, Qt::QueuedConnection);
                continue;
            }
            QCoreApplication::postEvent(&m_button, new QMouseEvent(QEvent::MouseButtonPress, at, at,
                                                                   Qt::LeftButton, Qt::LeftButton,
                                                                   Qt::NoModifier, m_device));
            QCoreApplication::postEvent(&m_button, new QMouseEvent(QEvent::MouseButtonRelease, at,
                                                                   at, Qt::LeftButton, Qt::NoButton,
                                                                   Qt::NoModifier, m_device));
        }
    }

    QPushButton& m_button;
    const QPointingDevice* m_device = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    long long m_armed = 0;
    bool m_stop = false;
    std::atomic<bool> m_call{false};
    std::atomic<long long> m_postedAt{0};
    std::atomic<long long> m_calledAt{0};
    std::thread m_thread;
};

// Runs `sleep` with a click (or a queued call) posted into it and adds the latency in
// milliseconds, if it was handled.
template <typename Sleep>
void Measure(std::vector<double>& latencies, bool call, Poster& poster, long long& clickedAt,
             Sleep sleep) {
    clickedAt = 0;
    poster.ForgetCall();
    poster.Arm(call);
    sleep();
    const long long handled = call ? poster.CalledAt() : clickedAt;
    if (handled != 0) {
        latencies.push_back(static_cast<double>(handled - poster.PostedAt()) / 1e6);
    }
}

std::string Stats(const std::vector<double>& values, int count) {
    return "median " + bench::Format("%.3f", bench::Median(values)) + " ms, max " +
           bench::Format("%.3f", bench::Max(values)) + " ms (" + std::to_string(values.size()) +
           " of " + std::to_string(count) + " clicks handled)";
}

} // namespace

int main(int argc, char** argv) {
    const bool quick = bench::Quick(argc, argv);
    QApplication application(argc, argv);
    QPushButton button("在线查询");
    button.resize(120, 40);
    button.show();
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        namescore::WaitPumpingMessages(20);
    }

    long long clickedAt = 0;
    QObject::connect(&button, &QPushButton::clicked, &button,
                     [&clickedAt] { clickedAt = bench::NowNs(); });
    Poster poster(button);

    const int count = quick ? 3 : 20;
    const auto inPause = [] { namescore::WaitPumpingMessages(kPauseMs); };
    const auto inLoop = [] {
        QEventLoop loop;
        QTimer::singleShot(kPauseMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    };
    std::vector<double> pause;
    std::vector<double> loop;
    std::vector<double> pauseCall;
    std::vector<double> loopCall;
    // Alternate the kinds so the machine's load falls on all alike.
    for (int i = 0; i < count; ++i) {
        Measure(pause, false, poster, clickedAt, inPause);
        Measure(loop, false, poster, clickedAt, inLoop);
        Measure(pauseCall, true, poster, clickedAt, inPause);
        Measure(loopCall, true, poster, clickedAt, inLoop);
    }

    bench::Title("click latency, post to handler, " + std::to_string(count) + " clicks each");
    bench::Line("click inside a pause        " + Stats(pause, count));
    bench::Line("click in a plain loop       " + Stats(loop, count));
    bench::Line("queued call inside a pause  " + Stats(pauseCall, count));
    bench::Line("queued call in a plain loop " + Stats(loopCall, count));
    const double median = bench::Median(pause);
    const double baseline = bench::Median(loop);
    const bool allHandled =
        static_cast<int>(pause.size()) == count && static_cast<int>(loop.size()) == count;
    // "The same" allows 0.2 ms more: the scheduler's own jitter on a shared machine.
    const bool met = allHandled && median <= 1.0 && median <= baseline + 0.2;
    bench::Result("click latency in a pause",
                  "median " + bench::Format("%.3f", median) + " ms, max " +
                      bench::Format("%.3f", bench::Max(pause)) + " ms",
                  "plain loop median " + bench::Format("%.3f", baseline) + " ms, max " +
                      bench::Format("%.3f", bench::Max(loop)) + " ms",
                  bench::Format("%.2f", bench::Ratio(median, baseline)),
                  "every click handled, median <= 1 ms and within 0.2 ms of the plain loop", met);
    return 0;
}

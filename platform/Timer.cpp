#include "Timer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <memory>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <vector>

namespace platform {

class WaitableTimer {
public:
    explicit WaitableTimer(int fd) : m_fd(fd) {}
    ~WaitableTimer() {
        m_notifier.reset();
        ::close(m_fd);
    }
    WaitableTimer(const WaitableTimer&) = delete;
    WaitableTimer& operator=(const WaitableTimer&) = delete;

    int Fd() const { return m_fd; }

    // Takes the signalled state, if the timer is signalled: auto-reset.
    bool Consume() {
        std::uint64_t expirations = 0;
        return ::read(m_fd, &expirations, sizeof expirations) == sizeof expirations;
    }

    // Lets the dispatcher wake when the timer becomes due. The notifier switches itself off
    // when it fires, so a due timer that nobody is waiting on yet (an outer wait while a
    // nested one runs) wakes the dispatcher once, not in a loop.
    void WatchInDispatcher() {
        if (!m_notifier) {
            m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
            QSocketNotifier* notifier = m_notifier.get();
            QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                             [notifier] { notifier->setEnabled(false); });
        }
        m_notifier->setEnabled(true);
    }

private:
    int m_fd;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

namespace {

std::atomic<bool> g_waitsEnded{false};
std::atomic<std::uint64_t> g_wakeCount{0};

constexpr std::int64_t kUnitsPerSecond = 10'000'000; // 100 ns units
// 100 ns units from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kEpochOffset = 116'444'736'000'000'000;

itimerspec RelativeSpec(std::int64_t units) {
    itimerspec timing{};
    if (units <= 0) {
        timing.it_value.tv_nsec = 1; // due now; a zero value would disarm the timer
        return timing;
    }
    timing.it_value.tv_sec = static_cast<time_t>(units / kUnitsPerSecond);
    timing.it_value.tv_nsec = static_cast<long>((units % kUnitsPerSecond) * 100);
    return timing;
}

std::int64_t NowSince1601() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kUnitsPerSecond + now.tv_nsec / 100 +
           kEpochOffset;
}

bool ValidHandles(std::uint32_t count, const TimerHandle* handles) {
    if (count == 0 || handles == nullptr) {
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        if (handles[i] == nullptr) {
            return false;
        }
    }
    return true;
}

// Whether the wait is over, and with what result: every wait has been ended (which reads as the
// first timer signalled), or a timer is signalled (and its signal taken).
bool WaitIsOver(std::uint32_t count, const TimerHandle* handles, std::uint32_t& result) {
    if (g_waitsEnded.load()) {
        result = kWaitObject0;
        return true;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        if (handles[i]->Consume()) {
            result = kWaitObject0 + i;
            return true;
        }
    }
    return false;
}

} // namespace

TimerHandle CreateWaitableTimerA(const void*, bool, const char*) {
    const int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    return new WaitableTimer(fd);
}

bool SetWaitableTimer(TimerHandle timer, const std::int64_t* dueTime, std::int32_t, void*, void*,
                      bool) {
    if (timer == nullptr || dueTime == nullptr) {
        return false;
    }
    const std::int64_t due = *dueTime;
    // Relative when negative; an absolute time otherwise, turned into the time left from now.
    std::int64_t units = 0;
    if (due < 0) {
        units = due == INT64_MIN ? INT64_MAX : -due;
    } else {
        units = due - NowSince1601();
    }
    const itimerspec timing = RelativeSpec(units);
    // Re-arming also drops a signalled state that nobody consumed.
    return ::timerfd_settime(timer->Fd(), 0, &timing, nullptr) == 0;
}

std::uint32_t MsgWaitForMultipleObjects(std::uint32_t count, const TimerHandle* handles, bool,
                                        std::uint32_t timeoutMs, std::uint32_t) {
    if (!ValidHandles(count, handles)) {
        return kWaitFailed;
    }
    std::uint32_t result = kWaitTimeout;
    if (WaitIsOver(count, handles, result)) {
        return result;
    }
    if (timeoutMs == 0) {
        return kWaitTimeout;
    }

    QAbstractEventDispatcher* dispatcher =
        QCoreApplication::instance() != nullptr ? QAbstractEventDispatcher::instance() : nullptr;
    if (dispatcher == nullptr) {
        // No event loop: there is no input to wait for, only the timers.
        std::vector<pollfd> fds(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            fds[i] = {handles[i]->Fd(), POLLIN, 0};
        }
        const int timeout = timeoutMs == kInfinite ? -1 : static_cast<int>(timeoutMs);
        ::poll(fds.data(), count, timeout);
        ++g_wakeCount;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (handles[i]->Consume()) {
                return kWaitObject0 + i;
            }
        }
        return kWaitTimeout;
    }

    // Events posted before the wait began, behind one whose handler is still running (the one
    // that started this wait, say, when it came as a posted event), wake no dispatcher: they are
    // input that has already arrived, so they are delivered first. A handler among them may
    // pause in turn, and the waits it nests may see these timers fall due and switch off their
    // notifiers, so the timers are looked at again before the sleep.
    QCoreApplication::sendPostedEvents();
    if (WaitIsOver(count, handles, result)) {
        return result;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        handles[i]->WatchInDispatcher();
    }
    QElapsedTimer elapsed;
    elapsed.start();
    std::unique_ptr<QTimer> deadline;
    if (timeoutMs != kInfinite) {
        deadline = std::make_unique<QTimer>();
        deadline->setTimerType(Qt::PreciseTimer);
        deadline->setSingleShot(true);
        deadline->start(static_cast<int>(std::min<std::uint32_t>(timeoutMs, INT32_MAX)));
    }
    // Sleeps until the timer's descriptor, input, a posted event or a wake-up arrives, and
    // dispatches what woke it.
    dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ++g_wakeCount;
    if (WaitIsOver(count, handles, result)) {
        return result;
    }
    if (deadline && elapsed.elapsed() >= static_cast<qint64>(timeoutMs)) {
        return kWaitTimeout;
    }
    return kWaitObject0 + count;
}

bool CloseHandle(TimerHandle timer) {
    if (timer == nullptr) {
        return false;
    }
    delete timer;
    return true;
}

void ProcessPendingEvents() {
    if (QCoreApplication::instance() != nullptr) {
        // The dispatcher alone skips posted events that were already waiting when it last
        // delivered posted events; they are delivered here all the same.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void EndAllWaits() {
    g_waitsEnded.store(true);
    if (QCoreApplication::instance() != nullptr) {
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
            dispatcher->wakeUp();
        }
    }
}

bool WaitsEnded() {
    return g_waitsEnded.load();
}

void ResetWaits() {
    g_waitsEnded.store(false);
}

std::uint64_t WaitWakeCount() {
    return g_wakeCount.load();
}

} // namespace platform

#include "Timer.h"
#include "WaitPumpingMessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namescore::WaitDueTime;
using namescore::WaitPumpingMessages;

TEST(Wait, UnitTable) {
    struct Case {
        std::int32_t unit;
        double multiplier;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1000}, Case{2, 60000}, Case{3, 3600000}, Case{7, 7},
                          Case{-2, -2}, Case{4, 4}}) {
        EXPECT_EQ(namescore::UnitMultiplier(c.unit), c.multiplier) << c.unit;
    }
}

TEST(Wait, DueTimeArithmetic) {
    struct Case {
        std::optional<std::int64_t> amount;
        std::optional<std::int32_t> unit;
        std::int64_t due;
    };
    const Case cases[] = {
        {600, std::nullopt, -6'000'000},
        {600, 0, -6'000'000},
        {2, 1, -20'000'000},
        {3, 7, -210'000},
        {1, 2, -600'000'000},
        {1, 3, -36'000'000'000},
        {0, std::nullopt, 0},
        {-5, std::nullopt, 50'000},
        {std::nullopt, std::nullopt, -3'240'000'000'000'000'000}, // about ten thousand years
        {std::nullopt, 0, -3'240'000'000'000'000'000},
        {std::nullopt, 1, 0}, // an omitted amount with another unit counts as 0
        {std::numeric_limits<std::int32_t>::max(), std::nullopt, -21'474'836'470'000},
        {std::numeric_limits<std::int32_t>::min(), std::nullopt, 21'474'836'480'000},
        {std::numeric_limits<std::int64_t>::max(), 3, std::numeric_limits<std::int64_t>::min()},
        {std::numeric_limits<std::int64_t>::min(), 3, std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WaitDueTime(c.amount, c.unit), c.due)
            << c.amount.value_or(-1) << " unit " << c.unit.value_or(-1);
    }
}

TEST(Wait, PausesAtLeastItsTimeAndNotMuchLonger) {
    for (const std::int64_t ms : {30, 120}) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(WaitPumpingMessages(ms));
        const qint64 elapsed = clock.nsecsElapsed() / 1'000'000;
        EXPECT_GE(elapsed, ms);
        EXPECT_LT(elapsed, ms + 300) << "the wait overslept";
    }
}

TEST(Wait, NothingOrLessThanNothingReturnsAtOnce) {
    for (const std::int64_t ms : {0, -5, -100000}) {
        QElapsedTimer clock;
        clock.start();
        WaitPumpingMessages(ms);
        EXPECT_LT(clock.elapsed(), 150) << ms;
    }
    QElapsedTimer clock;
    clock.start();
    WaitPumpingMessages(std::nullopt, 1); // no amount in seconds: nothing
    EXPECT_LT(clock.elapsed(), 150);
}

TEST(Wait, OtherUnitsScaleTheAmount) {
    QElapsedTimer clock;
    clock.start();
    WaitPumpingMessages(3, 7); // 21 ms
    EXPECT_GE(clock.elapsed(), 21);
    EXPECT_LT(clock.elapsed(), 300);
}

TEST(Wait, EventsPostedDuringThePauseRunInsideIt) {
    QElapsedTimer clock;
    clock.start();
    qint64 ranAt = -1;
    bool pauseStillRunning = false;
    QObject context;
    QTimer::singleShot(40, &context, [&] {
        ranAt = clock.elapsed();
        pauseStillRunning = true;
    });
    WaitPumpingMessages(400);
    const qint64 total = clock.elapsed();
    EXPECT_TRUE(pauseStillRunning);
    EXPECT_GE(ranAt, 40);
    EXPECT_LT(ranAt, 400) << "the handler should run inside the pause";
    EXPECT_GE(total, 400) << "the handler must not shorten the pause";
}

TEST(Wait, AHandlerThatOutlastsThePauseEndsItWhenItReturns) {
    QElapsedTimer clock;
    clock.start();
    qint64 innerEnd = -1;
    QObject context;
    QTimer::singleShot(20, &context, [&] {
        WaitPumpingMessages(200); // nested, longer than the outer pause
        innerEnd = clock.elapsed();
    });
    WaitPumpingMessages(60);
    const qint64 outerEnd = clock.elapsed();
    ASSERT_GE(innerEnd, 220);
    EXPECT_GE(outerEnd, innerEnd);
    EXPECT_LT(outerEnd - innerEnd, 150) << "the outer pause was due long ago and ends next";
}

// A handler that came as a posted event and pauses: the events posted behind it are input
// that has arrived, and run inside its pause.
TEST(Wait, EventsPostedBehindAPausingOneRunInsideItsPause) {
    QElapsedTimer clock;
    QObject context;
    qint64 behindAt = -1;
    qint64 pauseEnd = -1;
    QMetaObject::invokeMethod(
        &context,
        [&] {
            WaitPumpingMessages(1000);
            pauseEnd = clock.elapsed();
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &context, [&] { behindAt = clock.elapsed(); }, Qt::QueuedConnection);
    clock.start();
    QCoreApplication::processEvents();
    ASSERT_GE(pauseEnd, 1000);
    EXPECT_GE(behindAt, 0);
    EXPECT_LT(behindAt, 500) << "it waited for the pause to end";
}

// The pause in front falls due while a handler that it delivered pauses longer: it ends as
// soon as that handler returns, however the nested wait treated its timer meanwhile.
TEST(Wait, APauseThatFellDueWhileItDeliveredEventsEndsWhenTheyReturn) {
    QElapsedTimer clock;
    QObject context;
    qint64 innerEnd = -1;
    qint64 outerEnd = -1;
    QMetaObject::invokeMethod(
        &context,
        [&] {
            WaitPumpingMessages(1);
            outerEnd = clock.elapsed();
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &context,
        [&] {
            WaitPumpingMessages(100);
            innerEnd = clock.elapsed();
        },
        Qt::QueuedConnection);
    // Should the outer pause sleep on, this ends it, so the failure shows instead of a hang.
    QTimer::singleShot(5000, &context, [] { platform::EndAllWaits(); });
    clock.start();
    QCoreApplication::processEvents();
    platform::ResetWaits();
    ASSERT_GE(innerEnd, 100);
    EXPECT_GE(outerEnd, innerEnd);
    EXPECT_LT(outerEnd - innerEnd, 1000) << "the outer pause slept on after it was due";
}

TEST(Wait, SleepsInTheDispatcherWithoutPolling) {
    const std::uint64_t before = platform::WaitWakeCount();
    WaitPumpingMessages(300);
    const std::uint64_t wakes = platform::WaitWakeCount() - before;
    // The timer's own wake-up, and perhaps one for an event the platform queued itself.
    EXPECT_LE(wakes, 3u);
    EXPECT_GE(wakes, 1u);
}

TEST(Wait, EndingAllWaitsEndsAPendingPauseAtOnce) {
    QElapsedTimer clock;
    clock.start();
    QObject context;
    QTimer::singleShot(30, &context, [] { platform::EndAllWaits(); });
    WaitPumpingMessages(5000);
    EXPECT_LT(clock.elapsed(), 500);
    clock.restart();
    WaitPumpingMessages(5000); // later waits end at once too
    EXPECT_LT(clock.elapsed(), 300);
    platform::ResetWaits();
}

// Every wait closes its timer, whichever way it ends: at its time, at once for no time, inside
// another wait, and when all waits are ended.
TEST(Wait, EveryWayOutClosesItsTimer) {
    const auto openDescriptors = [] {
        const std::filesystem::directory_iterator fds("/proc/self/fd");
        return std::distance(begin(fds), end(fds));
    };
    const auto before = openDescriptors();
    WaitPumpingMessages(5);
    WaitPumpingMessages(0);
    WaitPumpingMessages(-3);
    QTimer::singleShot(1, [] { WaitPumpingMessages(5); });
    WaitPumpingMessages(20);
    platform::EndAllWaits();
    WaitPumpingMessages(10'000);
    platform::ResetWaits();
    EXPECT_EQ(openDescriptors(), before);
}

TEST(Wait, TimersAreSignalledOnceAndAbsoluteTimesLongPastAreDue) {
    platform::TimerHandle timer = platform::CreateWaitableTimerA(nullptr, false, nullptr);
    ASSERT_NE(timer, nullptr);
    const std::int64_t past = 0;
    ASSERT_TRUE(platform::SetWaitableTimer(timer, &past, 0, nullptr, nullptr, false));
    EXPECT_EQ(platform::MsgWaitForMultipleObjects(1, &timer, false, platform::kInfinite, 0xFF),
              platform::kWaitObject0);
    // Auto-reset: the wait took the signal, so a short wait now times out.
    EXPECT_EQ(platform::MsgWaitForMultipleObjects(1, &timer, false, 0, 0xFF),
              platform::kWaitTimeout);
    EXPECT_TRUE(platform::CloseHandle(timer));
    EXPECT_EQ(platform::MsgWaitForMultipleObjects(1, nullptr, false, 0, 0xFF),
              platform::kWaitFailed);
}

} // namespace

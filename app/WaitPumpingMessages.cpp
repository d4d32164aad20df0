/*
 * Turns an amount and a unit into a timer's due time, then alternates between sleeping on that
 * timer and dispatching messages until it fires. The timer belongs to one call, so nested waits do
 * not share it. If it cannot be created or set, the pause is skipped instead of lasting forever.
 */
#include "WaitPumpingMessages.h"

#include "Timer.h"

#include <cmath>
#include <limits>

namespace namescore {

double UnitMultiplier(std::int32_t unit) {
    switch (unit) {
    case 0:
        return 1.0;
    case 1:
        return 1000.0;
    case 2:
        return 60000.0;
    case 3:
        return 3600000.0;
    default:
        return static_cast<double>(unit);
    }
}

std::int64_t WaitDueTime(std::optional<std::int64_t> amount, std::optional<std::int32_t> unit) {
    double value = 0.0;
    double multiplier = 0.0;
    if (unit.value_or(0) == 0 && !amount) {
        value = 18'000'000.0;
        multiplier = 18'000'000.0;
    } else {
        value = static_cast<double>(amount.value_or(0));
        multiplier = UnitMultiplier(unit.value_or(0));
    }
    // An amount of 600 with no unit gives 600 × 1 × −10000 = −6,000,000, which is 0.6 s from now.
    const double due = value * multiplier * -10000.0;
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (std::isnan(due)) {
        return 0;
    }
    // Converting a double outside the 64-bit range is undefined, so both ends are tested first;
    // −2^63 itself fits, hence the strict comparison at the lower end.
    if (due >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (due < -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(due);
}

namespace {

// Owns one waitable timer for one call of the wait and closes it on every way out.
class OwnedTimer {
public:
    OwnedTimer() : m_timer(platform::CreateWaitableTimerA(nullptr, false, nullptr)) {}
    ~OwnedTimer() {
        if (m_timer != nullptr) {
            platform::CloseHandle(m_timer);
        }
    }
    OwnedTimer(const OwnedTimer&) = delete;
    OwnedTimer& operator=(const OwnedTimer&) = delete;

    platform::TimerHandle Get() const { return m_timer; }

private:
    platform::TimerHandle m_timer;
};

} // namespace

bool WaitPumpingMessages(std::optional<std::int64_t> amount, std::optional<std::int32_t> unit) {
    const std::int64_t due = WaitDueTime(amount, unit);
    const OwnedTimer owned;
    platform::TimerHandle timer = owned.Get();
    if (timer == nullptr) {
        return true;
    }
    if (!platform::SetWaitableTimer(timer, &due, 0, nullptr, nullptr, false)) {
        return true;
    }
    for (;;) {
        const std::uint32_t result = platform::MsgWaitForMultipleObjects(
            1, &timer, false, platform::kInfinite, platform::kWakeMaskAllClassic);
        if (result == platform::kWaitObject0 || result == platform::kWaitFailed) {
            return true;
        }
        // A handler may itself wait here; if this timer fires meanwhile, it stays signalled until
        // the next pass, so the pause ends late but is not missed.
        platform::ProcessPendingEvents();
    }
}

} // namespace namescore

// Pausing while the window stays responsive.
#pragma once

#include <cstdint>
#include <optional>

namespace namescore {

// Milliseconds per unit of the amount: 0 ms, 1 s, 2 min, 3 h; any other unit is itself a
// number of milliseconds.
double UnitMultiplier(std::int32_t unit);

// The due time of the timer in 100 ns units, negative being relative: amount × multiplier ×
// −10000 in double arithmetic, truncated toward zero. With unit 0 and no amount the pause is
// 18,000,000 × 18,000,000 ms, about ten thousand years. Products beyond the 64-bit range are
// held at its ends.
std::int64_t WaitDueTime(std::optional<std::int64_t> amount, std::optional<std::int32_t> unit);

// Waits the given time while dispatching every event that arrives, so handlers (a second query
// included) run inside the pause. Calls nest: an inner wait ends before the outer can. An
// amount of 0 or less returns at once. Always returns true.
bool WaitPumpingMessages(std::optional<std::int64_t> amount = std::nullopt,
                         std::optional<std::int32_t> unit = std::nullopt);

} // namespace namescore

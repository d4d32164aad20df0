/*
 * Draws numbers by stepping one shared 32-bit state, so each draw or seeding anywhere changes what
 * later callers get.
 */
#include "Random.h"

#include <algorithm>
#include <chrono>

namespace platform {

std::int32_t RandomGenerator::Next() {
    // Unsigned arithmetic supplies the mod 2^32: state 1 becomes 2745024, which yields 41.
    m_state = m_state * 214013u + 2531011u;
    return static_cast<std::int32_t>((m_state >> 16) & 0x7FFFu);
}

std::int32_t RandomGenerator::Between(std::int32_t low, std::int32_t high) {
    low = std::max(low, 0);
    high = std::max(high, 0);
    if (low > high) {
        std::swap(low, high);
    }
    // Also reached when both bounds were negative.
    if (low == high) {
        return low;
    }
    // 64 bits, because 0 to INT32_MAX would overflow 32. From state 1, bounds 5 and 1 give 1 + 41
    // % 5 = 2.
    const auto span = static_cast<std::int64_t>(high) - low + 1;
    return static_cast<std::int32_t>(low + Next() % span);
}

RandomGenerator& ProgramGenerator() {
    static RandomGenerator generator;
    return generator;
}

void SeedRandomFromClock() {
    static std::uint32_t counter = 0;
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    ProgramGenerator().Seed(static_cast<std::uint32_t>(ticks) + ++counter);
}

std::int32_t RandomInteger(std::int32_t low, std::int32_t high) {
    return ProgramGenerator().Between(low, high);
}

} // namespace platform

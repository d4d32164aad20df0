// The platform's random numbers: one program-wide linear congruential generator.
//
// state := state * 214013 + 2531011 (mod 2^32), starting at 1; each number is bits 16..30 of the
// new state (0..32767). Nothing seeds it when the program starts, so every run begins in the
// same state. Seeding without a value takes the millisecond tick count plus a counter that
// grows at every such seeding, so two seedings in the same millisecond still differ.
#pragma once

#include <cstdint>

namespace platform {

class RandomGenerator {
public:
    void Seed(std::uint32_t seed) { m_state = seed; }
    // A number from 0 to 32767.
    std::int32_t Next();
    // An integer from low to high, both included. Negative bounds count as 0, reversed bounds
    // are swapped, and equal bounds give the bound without drawing a number.
    std::int32_t Between(std::int32_t low, std::int32_t high);
    std::uint32_t State() const { return m_state; }

private:
    std::uint32_t m_state = 1;
};

// The program-wide generator.
RandomGenerator& ProgramGenerator();
// Seeds the program-wide generator from the clock.
void SeedRandomFromClock();
std::int32_t RandomInteger(std::int32_t low, std::int32_t high);

} // namespace platform

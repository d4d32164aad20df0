// Which band a score falls in. Every bound allows 1e-7, so a score that comes back from its
// text as 89.99999999 still counts as 90.
#pragma once

#include "BuildSettings.h"

namespace namescore {

inline constexpr double kBandTolerance = 1e-7;

bool BandHolds(const ScoreBand& band, double v);

} // namespace namescore

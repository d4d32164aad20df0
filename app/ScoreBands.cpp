/*
 * Decides whether a score lies in a band by comparing differences with the tolerance.
 */
#include "ScoreBands.h"

#include <cmath>

namespace namescore {

bool BandHolds(const ScoreBand& band, double v) {
    switch (band.upper) {
    case BandUpper::Open:
        // With 70 to 75, 74.99999999 fails here and passes the band from 75.
        return v - band.low >= -kBandTolerance && v - band.high < -kBandTolerance;
    case BandUpper::Closed:
        return v - band.low >= -kBandTolerance && v - band.high <= kBandTolerance;
    case BandUpper::Exactly:
        return std::fabs(v - band.low) <= kBandTolerance;
    }
    return false;
}

} // namespace namescore

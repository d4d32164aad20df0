// Pieces that several builds' files share word for word.
#pragma once

#include "../BuildSettings.h"

namespace namescore::common {

inline constexpr const char* kYahei = "微软雅黑";

// The seven-band query: "查询中.." in the score cell, then "请稍后" and "…", a pause after each.
inline std::vector<StatusStage> SevenBandStatus() {
    return {{{2, "查询中.."}}, {{3, "请稍后"}, {2, "…"}}};
}

// The five-band query: "查询中..", "请稍后", "完成", a pause after each.
inline std::vector<StatusStage> FiveBandStatus() {
    return {{{2, "查询中.."}}, {{3, "请稍后"}}, {{2, "完成"}}};
}

// The five-band builds' comment lists, split at "\r\n" (no text holds one), and their bands:
// 中等 from 70, 良好 from 80, 优秀 from 90, 很棒 from 96, 满分 at exactly 100. The lists are
// built in band order. Bands 1 and 2 take `lowColour`; from 90 up the cells are red.
inline constexpr const char* kFiveBandSeparator = "\r\n";

inline std::vector<ScoreBand> FiveBands(ColourSource lowColour) {
    const ColourSource red = ColourSource::Fixed(kRed);
    return {
        {"中等", "中等，继续使用", 70, 80, BandUpper::Open, lowColour},
        {"良好", "良好，继续使用", 80, 90, BandUpper::Open, lowColour},
        {"优秀", "优秀，非常不错", 90, 96, BandUpper::Open, red},
        {"很棒", "很棒，名字很好", 96, 100, BandUpper::Open, red},
        {"满分", "满分，完美名字", 100, 100, BandUpper::Exactly, red},
    };
}

inline std::vector<int> FiveBandBuildOrder() {
    return {0, 1, 2, 3, 4};
}

} // namespace namescore::common

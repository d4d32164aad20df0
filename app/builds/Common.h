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

} // namespace namescore::common

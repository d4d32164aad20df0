// Numbers of the window and of the controls that every program has under the same name, and of
// those that several programs share.
#pragma once

#include <cstdint>

namespace namescore {

inline constexpr std::int32_t kMainWindow = 1375797249;

inline constexpr std::int32_t kNameBox = 369252802;      // 编辑框1
inline constexpr std::int32_t kQueryButton = 369252803;  // 按钮1
inline constexpr std::int32_t kDelayBox = 369265679;     // 编辑框EX1
inline constexpr std::int32_t kDelayCaption = 369265680; // 按钮EX1
inline constexpr std::int32_t kResultList = 369176680;   // 超级列表框EX1
inline constexpr std::int32_t kWindowSkin = 369176154;   // 窗口EX1
inline constexpr std::int32_t kBannerEdit3 = 369265702;  // 编辑框EX3

// Shared by some of the programs: the first banner line of a, b, d, f and g; the clear button,
// tip and second banner line of the seven-band builds; the first banner's box of c, d and e;
// the cell colour picker of d, f and g.
inline constexpr std::int32_t kTitleBanner = 369265773;             // 标签EX1
inline constexpr std::int32_t kClearButton = 369265885;             // 按钮2
inline constexpr std::int32_t kSevenBandTip = 369265879;            // 标签EX2
inline constexpr std::int32_t kSevenBandSubtitleBanner = 369265872; // 标签EX3
inline constexpr std::int32_t kSevenBandSubtitleEdit = 369265873;   // 编辑框EX2
inline constexpr std::int32_t kFiveBandTitleEdit = 369265692;       // 编辑框EX2
// namescore-c's two banner lines, which namescore-e moves.
inline constexpr std::int32_t kFiveBandTitleBanner = 369265694;    // 标签EX1
inline constexpr std::int32_t kFiveBandSubtitleBanner = 369265695; // 标签EX2
inline constexpr std::int32_t kCellColourPicker = 369265756;       // 选色板EX2
inline constexpr std::int32_t kPickerCaption = 369265794;          // 按钮EX2 of f and g

} // namespace namescore

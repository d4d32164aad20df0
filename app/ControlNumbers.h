// Numbers of the window and of the controls that every program has under the same name.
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

} // namespace namescore

// Font faces for the names that window definitions use, which Linux systems do not have.
#pragma once

#include "../WindowDefinition.h"

#include <QFont>

namespace platform {

// Maps 微软雅黑 to Noto Sans CJK SC, 宋体 to Noto Serif CJK SC and the Kai faces to AR PL
// UKai, and makes Noto Sans CJK SC the application's default. Call once before any widget.
void InstallFontSubstitutions();
QFont MakeFont(const FontDef& definition);

} // namespace platform

// Font faces for the names that window definitions use, which Linux systems do not have.
#pragma once

#include "../WindowDefinition.h"

#include <QFont>

namespace platform {

// Maps 微软雅黑 to Noto Sans CJK SC, 宋体 to Noto Serif CJK SC and the Kai faces to AR PL
// UKai, and makes Noto Sans CJK SC the application's default. Call once before any widget.
void InstallFontSubstitutions();

// The family a font of the given face is asked for by: the face itself when it is installed,
// else the first installed family among its substitutes, else the face again (Qt's own
// fallback then picks a face that has the glyphs). Asking for a missing face by name would
// make Qt have fontconfig sort every installed font for fallbacks before it tries the
// substitutes, which at start-up costs more than building the whole window; the face drawn is
// the same either way.
QString InstalledFamily(const QString& face);

// A font of the definition's face (as InstalledFamily resolves it), pixel size and weight.
QFont MakeFont(const FontDef& definition);

} // namespace platform

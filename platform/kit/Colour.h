// ARGB integers as Qt colours.
#pragma once

#include "../WindowDefinition.h"

#include <QColor>

namespace platform {

inline QColor ToQColor(Argb argb) {
    // QColor takes red, green and blue before alpha, so the top byte goes last: 0xFFEE3F4D becomes
    // (238, 63, 77, 255).
    return QColor(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                  static_cast<int>(argb & 0xFF), static_cast<int>((argb >> 24) & 0xFF));
}

inline Argb ToArgb(const QColor& colour) {
    return static_cast<Argb>(colour.rgba());
}

} // namespace platform

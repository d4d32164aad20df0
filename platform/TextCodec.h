// Conversion between the platform's texts and Qt's strings. Only the platform includes this.
#pragma once

#include "Text.h"

#include <QString>

namespace platform {

Text EncodeText(const QString& text);
QString DecodeText(const Text& text);

} // namespace platform

// Conversion between the platform's texts and Qt's strings. Only the platform includes this.
#pragma once

#include "Text.h"

#include <QString>
#include <optional>
#include <string_view>

namespace platform {

Text EncodeText(const QString& text);
QString DecodeText(const Text& text);

// The GB18030 bytes of a UTF-8 text written only with ASCII and the characters of the
// programs' own texts, found without the converter; nothing for any other text (or malformed
// UTF-8), which the converter must take. The bytes are the converter's own.
std::optional<Text> EncodeKnownCharacters(std::string_view utf8);

} // namespace platform

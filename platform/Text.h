// The platform's texts and text commands.
//
// A Text is a byte string in GB18030, which writes every GBK text with the same bytes and also
// holds every other character a user can type (an emoji takes four bytes). Lengths and cuts
// count bytes, so a Chinese character counts 2. Conversion to and from Unicode happens only at
// the edges: the kit when it shows or reads a control, the file system when it opens a file,
// and tests that write their texts as UTF-8 literals.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Text = std::string;
using TextList = std::vector<Text>;
using ByteSet = std::array<std::uint8_t, 4>;

// Encodes UTF-8 as GB18030; malformed UTF-8 becomes U+FFFD first.
Text TextFromUtf8(std::string_view utf8);
// Decodes GB18030 to UTF-8; a malformed byte sequence becomes U+FFFD.
std::string TextToUtf8(const Text& text);

// Byte length of a text.
std::int32_t TextLength(const Text& text);
// A new text of the first or last min(n, length) bytes; empty for n <= 0.
Text LeftBytes(const Text& text, std::int64_t n);
Text RightBytes(const Text& text, std::int64_t n);
// Byte length of the last whole character: 1, 2 or 4, or 0 for an empty text. A trailing
// byte that starts no complete character counts as a character of its own.
std::int32_t LastCharacterLength(const Text& text);

// Splits at every occurrence of the separator; an empty separator means the half-width comma.
// A text without the separator gives one element, the whole text.
TextList SplitText(const Text& text, const Text& separator = {});

// Decimal digits, with a leading minus sign for a negative number.
Text IntegerToText(std::int64_t value);
// Full-width digits, signs, point and spaces (lead byte 0xA3) and the ideographic space are
// folded to their one-byte forms first. Then: leading blanks, an optional sign and decimal
// digits; 0 when there are none; wraps modulo 2^32 beyond the signed 32-bit range.
std::int32_t TextToInteger(const Text& text);
// As TextToInteger, but reads the leading decimal number (with a fraction and an exponent).
double TextToNumber(const Text& text);
// The four bytes of a 32-bit integer, least significant first.
ByteSet IntegerToBytes(std::int32_t value);
std::uint32_t BytesToInteger(const ByteSet& bytes);

} // namespace platform

/*
 * Measures, cuts, splits and converts byte-string texts, and turns numbers into texts and back.
 * CharacterLengthAt alone decides where a character begins and ends; the folding of full-width
 * forms and the search for the last character step through a text with it. Both number readers
 * fold first, skip blanks, then scan by hand and ignore whatever follows the number. Conversion to
 * and from UTF-8 is handed to the codec functions. No function here keeps state between calls.
 */
#include "Text.h"

#include "TextCodec.h"

#include <QStringDecoder>
#include <charconv>
#include <cmath>

namespace platform {

namespace {

bool IsLeadByte(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}

// Length of the GB18030 character that starts at text[i]; a broken sequence counts 1.
std::size_t CharacterLengthAt(const Text& text, std::size_t i) {
    // Needs i < text.size(). The result is at least 1, so a loop that advances by it ends.
    const auto b = static_cast<unsigned char>(text[i]);
    if (!IsLeadByte(b) || i + 1 >= text.size()) {
        return 1;
    }
    const auto b2 = static_cast<unsigned char>(text[i + 1]);
    if ((b2 >= 0x40 && b2 <= 0x7E) || (b2 >= 0x80 && b2 <= 0xFE)) {
        return 2;
    }
    // The second byte tells the forms apart: a digit 0x30..0x39 can only belong to a four-byte
    // character, such as 0x81 0x30 0x81 0x30. If the rest does not fit, only the lead byte is
    // consumed and the scan resumes at the byte after it.
    if (b2 >= 0x30 && b2 <= 0x39 && i + 3 < text.size()) {
        const auto b3 = static_cast<unsigned char>(text[i + 2]);
        const auto b4 = static_cast<unsigned char>(text[i + 3]);
        if (IsLeadByte(b3) && b4 >= 0x30 && b4 <= 0x39) {
            return 4;
        }
    }
    return 1;
}

// Full-width ASCII forms (0xA3 0xA1..0xFE) and the ideographic space (0xA1 0xA1) become
// their one-byte forms; every other character is kept as it is.
std::string FoldFullWidth(const Text& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // Stepping by whole characters keeps a trailing byte from being taken for a lead byte: in
        // 0xB0 0xA3 0xB1 0x41 the middle pair looks like a full-width 1 but belongs to two
        // different characters.
        const std::size_t n = CharacterLengthAt(text, i);
        const auto b = static_cast<unsigned char>(text[i]);
        if (n == 2) {
            const auto b2 = static_cast<unsigned char>(text[i + 1]);
            if (b == 0xA3 && b2 >= 0xA1 && b2 <= 0xFE) {
                // For example 0xA3 0xB5 gives 0x35, the digit 5.
                out.push_back(static_cast<char>(b2 - 0x80));
            } else if (b == 0xA1 && b2 == 0xA1) {
                out.push_back(' ');
            } else {
                out.append(text, i, n);
            }
        } else {
            out.append(text, i, n);
        }
        i += n;
    }
    return out;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) {
        ++i;
    }
    return i;
}

} // namespace

Text TextFromUtf8(std::string_view utf8) {
    // Malformed UTF-8 gives no value here either, so it also reaches the decoder below.
    if (std::optional<Text> known = EncodeKnownCharacters(utf8)) {
        return std::move(*known);
    }
    // QString::fromUtf8 drops a U+FEFF at the start as a byte order mark. In a text it is a
    // character like any other (the zero width no-break space), and the way back keeps it, so
    // the decoder is told to keep it too.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return EncodeText(
        decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size()))));
}

std::string TextToUtf8(const Text& text) {
    return DecodeText(text).toStdString();
}

std::int32_t TextLength(const Text& text) {
    return static_cast<std::int32_t>(text.size());
}

Text LeftBytes(const Text& text, std::int64_t n) {
    if (n <= 0) {
        return {};
    }
    return text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(n), text.size()));
}

Text RightBytes(const Text& text, std::int64_t n) {
    if (n <= 0) {
        return {};
    }
    // The cast needs n > 0: a negative count would turn into a huge unsigned one.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(n), text.size());
    return text.substr(text.size() - count);
}

// Scans from the start, since a byte above 0x80 seen from the end may be a lead or a trailing
// byte. The cost grows with the length of the text.
std::int32_t LastCharacterLength(const Text& text) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < text.size();) {
        last = CharacterLengthAt(text, i);
        i += last;
    }
    return static_cast<std::int32_t>(last);
}

TextList SplitText(const Text& text, const Text& separator) {
    // An empty search text would be found at `start` every time without moving it on, and the loop
    // would not end.
    const Text sep = separator.empty() ? Text(",") : separator;
    TextList pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        if (at == Text::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        // Neighbouring separators give an empty piece: "a,,b" becomes "a", "" and "b". A separator
        // at the end leaves a last empty piece.
        pieces.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

Text IntegerToText(std::int64_t value) {
    return std::to_string(value);
}

std::int32_t TextToInteger(const Text& text) {
    const std::string s = FoldFullWidth(text);
    std::size_t i = SkipBlanks(s);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // Unsigned, so that overflow wraps instead of being undefined: 4294967297 reads as 1.
    std::uint32_t value = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        value = value * 10u + static_cast<std::uint32_t>(s[i] - '0');
    }
    if (negative) {
        value = 0u - value;
    }
    return static_cast<std::int32_t>(value);
}

double TextToNumber(const Text& text) {
    const std::string s = FoldFullWidth(text);
    const std::size_t begin = SkipBlanks(s);
    std::size_t i = begin;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    const std::size_t digitsStart = i;
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
    }
    // Digits on either side of the point are enough: "5." and ".5" are numbers, a lone "." or sign
    // gives 0.
    bool anyDigit = i > digitsStart;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
        }
        anyDigit = anyDigit || i > fractionStart;
    }
    if (!anyDigit) {
        return 0.0;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // The exponent is tried with a second index and accepted only if it has a digit, so "2e+"
        // reads as 2.
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            ++j;
        }
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) {
                ++j;
            }
            i = j;
        }
    }
    // from_chars takes no leading '+'.
    std::size_t from = begin;
    // At least one digit was found, so `from` is inside the text.
    if (s[from] == '+') {
        ++from;
    }
    double value = 0.0;
    // Only the scanned span is passed on, so words such as "inf" or "nan", which from_chars would
    // accept, have already given 0.
    const auto result = std::from_chars(s.data() + from, s.data() + i, value);
    if (result.ec == std::errc::result_out_of_range) {
        const bool tiny = s.find("e-", digitsStart) < i || s.find("E-", digitsStart) < i;
        const double magnitude = tiny ? 0.0 : HUGE_VAL;
        return s[begin] == '-' ? -magnitude : magnitude;
    }
    return value;
}

ByteSet IntegerToBytes(std::int32_t value) {
    // For example 258 gives 2, 1, 0, 0, and -1 gives four bytes of 0xFF.
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

std::uint32_t BytesToInteger(const ByteSet& bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace platform

// Fuzzes the platform's texts: the GB18030 conversion both ways and every text command, on
// arbitrary bytes and on arguments taken from the same input.
//
// Input: a separator (FuzzedDataProvider's backslash-ended string, at most 8 bytes), the text,
// and a 64-bit count in the last 8 bytes. The whole input is also used as a text of its own, so
// a mutation anywhere reaches the commands unchanged.
//
// Besides "no crash, no read out of bounds" (the build adds AddressSanitizer, and bounds
// assertions in std::string: a short string's bytes live inside the string object, where a
// read past its end is no error to AddressSanitizer), each command is checked against a
// property that does not restate its code: a round trip, a reassembly, an agreement with an
// independent reading of the same bytes.
#include "Text.h"
#include "TextCodec.h"

#include <QList>
#include <QString>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::Text;

[[noreturn]] void Fail(const char* what) {
    // Reaches libFuzzer as a crash, which saves the input.
    std::fprintf(stderr, "text fuzz: %s\n", what);
    std::abort();
}

void Check(bool condition, const char* what) {
    if (!condition) {
        Fail(what);
    }
}

// Byte length of the GB18030 character at text[i] when it is one that the standard maps to a
// Unicode character, or 0: a single byte below 0x80; a two-byte code (every one is mapped, the
// user-defined ones to the private use area); a four-byte code in the range of the BMP
// characters that have no shorter code, or of the supplementary planes. Written from the
// standard's code structure, independently of the platform's own reading.
std::size_t MappedCharacterAt(std::string_view text, std::size_t i) {
    const auto b1 = static_cast<unsigned char>(text[i]);
    if (b1 < 0x80) {
        return 1;
    }
    if (b1 == 0x80 || b1 == 0xFF || i + 1 >= text.size()) {
        return 0;
    }
    const auto b2 = static_cast<unsigned char>(text[i + 1]);
    if ((b2 >= 0x40 && b2 <= 0x7E) || (b2 >= 0x80 && b2 <= 0xFE)) {
        return 2;
    }
    if (b2 < 0x30 || b2 > 0x39 || i + 3 >= text.size()) {
        return 0;
    }
    const auto b3 = static_cast<unsigned char>(text[i + 2]);
    const auto b4 = static_cast<unsigned char>(text[i + 3]);
    if (b3 < 0x81 || b3 > 0xFE || b4 < 0x30 || b4 > 0x39) {
        return 0;
    }
    const long linear =
        (((b1 - 0x81) * 10L + (b2 - 0x30)) * 126L + (b3 - 0x81)) * 10L + (b4 - 0x30);
    constexpr long kLastBmp = 39419;             // 0x8431A439
    constexpr long kFirstSupplementary = 189000; // 0x90308130, U+10000
    constexpr long kLastSupplementary = kFirstSupplementary + 0x10FFFF - 0x10000; // 0xE3329A35
    if (linear <= kLastBmp || (linear >= kFirstSupplementary && linear <= kLastSupplementary)) {
        return 4;
    }
    return 0;
}

// The lengths of the characters of a text, or an empty list when some byte starts no mapped
// character.
std::vector<std::size_t> MappedCharacters(std::string_view text) {
    std::vector<std::size_t> lengths;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = MappedCharacterAt(text, i);
        if (n == 0) {
            return {};
        }
        lengths.push_back(n);
        i += n;
    }
    return lengths;
}

// Whether bytes are well-formed UTF-8 (Unicode's table 3-7: no overlong forms, no surrogates,
// nothing above U+10FFFF), checked here rather than by the Qt conversion under test.
bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t n = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (b < 0x80) {
            n = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            n = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 3;
            low = b == 0xE0 ? 0xA0 : 0x80;
            high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 4;
            low = b == 0xF0 ? 0x90 : 0x80;
            high = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (i + n > bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) {
                return false;
            }
        }
        i += n;
    }
    return true;
}

// The same bits: 0.0 and -0.0 differ, as the text "-0" and "0" do.
bool SameNumber(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Conversion of valid GB18030 to Unicode and back gives the same bytes; any bytes decode to
// a Unicode text that then survives the trip the other way; the character the codec reads
// last is the one LastCharacterLength finds.
void CheckDecoding(const Text& text) {
    const QString decoded = platform::DecodeText(text);
    const std::vector<std::size_t> characters = MappedCharacters(text);
    const bool valid = !text.empty() && !characters.empty();
    if (valid) {
        Check(platform::EncodeText(decoded) == text,
              "valid GB18030 does not survive decode+encode");
        Check(platform::TextFromUtf8(platform::TextToUtf8(text)) == text,
              "valid GB18030 does not survive the trip through UTF-8");
        const QList<uint> codePoints = decoded.toUcs4();
        Check(static_cast<std::size_t>(codePoints.size()) == characters.size(),
              "the codec reads another number of characters than the text holds");
        Check(static_cast<std::size_t>(platform::LastCharacterLength(text)) == characters.back(),
              "LastCharacterLength disagrees with the text's last character");
    }
    // (A text cut inside its last character ends before it: that tail decodes to nothing.)
    const Text reencoded = platform::EncodeText(decoded);
    Check(platform::DecodeText(reencoded) == decoded, "a decoded text does not survive encoding");
}

// A text that ends inside a character leaves nothing behind for the next conversion: the
// platform keeps one converter per thread.
void CheckConversionsAreIndependent(const Text& text) {
    const char* const unfinished[] = {"\x81", "\x81\x30", "\x81\x30\x81"};
    (void)platform::DecodeText("a");
    const QString alone = platform::DecodeText(text);
    for (const char* tail : unfinished) {
        (void)platform::DecodeText(text + tail);
        Check(platform::DecodeText(text) == alone,
              "an unfinished character reached the next decode");
    }
    const QString unicode = platform::DecodeText(text);
    (void)platform::EncodeText(QStringLiteral("a"));
    const Text encoded = platform::EncodeText(unicode);
    (void)platform::EncodeText(unicode + QChar(0xD83D)); // a lone high surrogate at the end
    Check(platform::EncodeText(unicode) == encoded,
          "an unfinished surrogate reached the next encode");
}

// Valid Unicode survives encoding and decoding, and encodes as mapped GB18030. The code points
// come three bytes each from the input, so every plane is reached.
void CheckEncoding(std::string_view bytes) {
    std::u32string codePoints;
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
        char32_t c = (static_cast<unsigned char>(bytes[i]) << 16 |
                      static_cast<unsigned char>(bytes[i + 1]) << 8 |
                      static_cast<unsigned char>(bytes[i + 2])) %
                     0x110000;
        if (c >= 0xD800 && c <= 0xDFFF) {
            c -= 0xD800; // a surrogate code point is no character; fold it onto a plain one
        }
        codePoints.push_back(c);
    }
    // Built by hand: QString::fromUcs4 would take a leading U+FEFF for a byte order mark.
    QString unicode;
    for (const char32_t c : codePoints) {
        if (QChar::requiresSurrogates(c)) {
            unicode += QChar(QChar::highSurrogate(c));
            unicode += QChar(QChar::lowSurrogate(c));
        } else {
            unicode += QChar(static_cast<char16_t>(c));
        }
    }
    const Text encoded = platform::EncodeText(unicode);
    Check(platform::DecodeText(encoded) == unicode, "valid Unicode does not survive encode+decode");
    const std::vector<std::size_t> characters = MappedCharacters(encoded);
    Check(characters.size() == codePoints.size(), "encoding gave unmapped or merged characters");

    // The input itself, when it is valid UTF-8.
    const std::string utf8(bytes);
    if (IsUtf8(utf8)) {
        Check(platform::TextToUtf8(platform::TextFromUtf8(utf8)) == utf8,
              "valid UTF-8 does not survive the trip through GB18030");
    }
}

void CheckCuts(const Text& text, std::int64_t n) {
    const auto length = static_cast<std::int64_t>(text.size());
    Check(platform::TextLength(text) == length, "TextLength is not the byte count");
    const std::int64_t k = n < 0 ? 0 : (n > length ? length : n);
    const Text left = platform::LeftBytes(text, n);
    const Text right = platform::RightBytes(text, n);
    Check(left == text.substr(0, static_cast<std::size_t>(k)), "LeftBytes is not the first bytes");
    Check(right == text.substr(static_cast<std::size_t>(length - k)),
          "RightBytes is not the last bytes");
    Check(platform::LeftBytes(text, k) + platform::RightBytes(text, length - k) == text,
          "a left and a right cut do not add up to the text");

    const std::int32_t last = platform::LastCharacterLength(text);
    Check(last == 0 || last == 1 || last == 2 || last == 4, "LastCharacterLength is no width");
    Check((last == 0) == text.empty() && last <= length, "LastCharacterLength does not fit");
}

void CheckSplit(const Text& text, const Text& separator) {
    const Text sep = separator.empty() ? Text(",") : separator;
    const platform::TextList fields = platform::SplitText(text, separator);
    Check(!fields.empty(), "a split gave nothing");
    Text joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        Check(fields[i].find(sep) == Text::npos, "a field still holds the separator");
        joined += i == 0 ? fields[i] : sep + fields[i];
    }
    Check(joined == text, "the fields and separators do not add up to the text");
}

// Full-width digits, signs, point and space are read as their one-byte forms.
Text Widened(const Text& ascii) {
    Text wide;
    for (const char c : ascii) {
        if (c == ' ') {
            wide += "\xA1\xA1";
        } else if (c > ' ' && c < 0x7F) {
            wide += '\xA3';
            wide += static_cast<char>(c + 0x80);
        } else {
            wide += c;
        }
    }
    return wide;
}

void CheckNumbers(const Text& text, std::int64_t n) {
    (void)platform::TextToInteger(text);
    const double number = platform::TextToNumber(text);
    Check(!std::isnan(number), "TextToNumber gave NaN");

    Text ascii;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x80) {
            ascii += c;
        }
    }
    const Text wide = Widened(ascii);
    Check(platform::TextToInteger(wide) == platform::TextToInteger(ascii),
          "full-width forms read as another integer");
    Check(SameNumber(platform::TextToNumber(wide), platform::TextToNumber(ascii)),
          "full-width forms read as another number");

    // The integer strtol reads and the number strtod reads, where the grammars agree: only the
    // blanks the text commands skip, decimal digits only for strtod (no hex, inf, nan), and a
    // value in range. TextToInteger keeps the value modulo 2^32.
    const std::size_t blanks = ascii.find_first_not_of(" \t\r\n");
    if (blanks != Text::npos && ascii[blanks] != '\v' && ascii[blanks] != '\f') {
        errno = 0;
        const long expected = std::strtol(ascii.c_str(), nullptr, 10);
        if (errno == 0) {
            Check(platform::TextToInteger(ascii) ==
                      static_cast<std::int32_t>(static_cast<std::uint32_t>(expected)),
                  "TextToInteger disagrees with strtol");
        }
    }
    if (blanks != Text::npos && ascii.find_first_not_of("0123456789+-.eE", blanks) == Text::npos) {
        errno = 0;
        const double expected = std::strtod(ascii.c_str(), nullptr);
        if (errno == 0 && (expected == 0.0 || std::isnormal(expected))) {
            Check(SameNumber(platform::TextToNumber(ascii), expected),
                  "TextToNumber disagrees with strtod");
        }
    }

    const Text decimal = platform::IntegerToText(n);
    Check(platform::TextToInteger(decimal) == static_cast<std::int32_t>(n),
          "an integer does not survive the trip through text, modulo 2^32");
    Check(SameNumber(platform::TextToNumber(decimal), static_cast<double>(n)),
          "an integer's text reads as another number");
    const auto value = static_cast<std::int32_t>(n);
    Check(platform::BytesToInteger(platform::IntegerToBytes(value)) ==
              static_cast<std::uint32_t>(value),
          "an integer does not survive the trip through its bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text whole(reinterpret_cast<const char*>(data), size);

    FuzzedDataProvider input(data, size);
    const Text separator = input.ConsumeRandomLengthString(8);
    const auto n = input.ConsumeIntegral<std::int64_t>();
    const Text text = input.ConsumeRemainingBytesAsString();

    for (const Text* t : {&whole, &text}) {
        CheckDecoding(*t);
        CheckCuts(*t, n);
        CheckSplit(*t, separator);
        CheckNumbers(*t, n);
    }
    CheckConversionsAreIndependent(text);
    CheckEncoding(whole);
    return 0;
}

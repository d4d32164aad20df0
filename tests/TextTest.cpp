#include "Text.h"

#include "TextCodec.h"
#include "builds/Builds.h"

#include <QString>
#include <QStringDecoder>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

using platform::Text;
using platform::TextFromUtf8;
using platform::TextToUtf8;

TEST(Text, EncodesGbkAsGbkAndKeepsEveryOtherCharacter) {
    EXPECT_EQ(TextFromUtf8("张三男"), Text("\xD5\xC5\xC8\xFD\xC4\xD0"));
    EXPECT_EQ(TextFromUtf8("，"), Text("\xA3\xAC"));
    EXPECT_EQ(TextFromUtf8("…"), Text("\xA1\xAD"));
    const Text emoji = TextFromUtf8("😀");
    EXPECT_EQ(emoji.size(), 4u);
    EXPECT_EQ(TextToUtf8(emoji), "😀");
    EXPECT_EQ(TextToUtf8(TextFromUtf8("名字a😀，")), "名字a😀，");
    // A text cut inside a character ends there, and nothing of it reaches the next text.
    EXPECT_EQ(TextToUtf8(Text("a\xD5")), "a");
    // Were the D5 above still pending, it would pair with C8 here and 三 would not come out.
    EXPECT_EQ(TextToUtf8(Text("\xC8\xFD")), "三");
}

TEST(Text, AZeroWidthNoBreakSpaceAtTheStartIsKeptBothWays) {
    // U+FEFF is GB18030 84 31 95 33. At the start of UTF-8 it looks like a byte order mark, but
    // a text is no file: it is kept like any other character, wherever it stands.
    const Text feff("\x84\x31\x95\x33");
    struct Case {
        const char* utf8;
        Text gb18030;
    };
    for (const Case& c : {Case{"\uFEFF", feff}, Case{"\uFEFF张", feff + "\xD5\xC5"},
                          Case{"\uFEFF\uFEFFa", feff + feff + "a"}, Case{"a\uFEFF", "a" + feff}}) {
        EXPECT_EQ(TextFromUtf8(c.utf8), c.gb18030) << c.utf8;
        EXPECT_EQ(TextToUtf8(c.gb18030), c.utf8) << c.utf8;
    }
    // Malformed UTF-8 still becomes U+FFFD (GB18030 84 31 A4 37), a cut-off character too.
    EXPECT_EQ(TextFromUtf8("\xFF"), Text("\x84\x31\xA4\x37"));
    EXPECT_EQ(TextFromUtf8("a\xE5"), Text("a\x84\x31\xA4\x37"));
}

// Texts written only with ASCII and the programs' own characters convert without opening the
// converter. Every character of the plane that way gives the converter's bytes, so a wrong
// entry in the table fails here, whichever it is.
TEST(Text, KnownCharactersGiveTheConvertersBytes) {
    int known = 0;
    for (char32_t code = 1; code <= 0xFFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF) {
            continue;
        }
        const QString text = QString::fromUcs4(&code, 1);
        const std::optional<Text> bytes = platform::EncodeKnownCharacters(text.toStdString());
        if (bytes) {
            ASSERT_EQ(*bytes, platform::EncodeText(text))
                << "U+" << std::hex << static_cast<std::uint32_t>(code);
            ++known;
        }
    }
    EXPECT_GT(known, 128 + 100) << "ASCII and the programs' characters";
    EXPECT_EQ(platform::EncodeKnownCharacters("张三男，及格…a"),
              platform::EncodeText(QStringLiteral("张三男，及格…a")));
}

// What the table lacks is the converter's: other characters, characters outside the plane,
// and malformed UTF-8 (which the converter turns into replacement characters).
TEST(Text, UnknownCharactersAndMalformedUtf8AreLeftToTheConverter) {
    const struct {
        const char* what;
        std::string utf8;
    } cases[] = {
        {"a character no program text uses", "张龘"},
        {"a character outside the plane", "名😀"},
        {"the zero width no-break space, which may not vanish", "\xEF\xBB\xBF张"},
        {"a cut sequence", "张\xE5\x90"},
        {"a lone continuation byte", "a\x80"},
        {"an overlong slash", "\xC0\xAF"},
        {"an overlong 张", "\xF0\x85\xBC\xA0"},
        {"a surrogate", "\xED\xA0\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(platform::EncodeKnownCharacters(c.utf8).has_value()) << c.what;
        // TextFromUtf8 gives the converter's bytes all the same (keeping a U+FEFF at the start).
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                        QStringConverter::Flag::ConvertInitialBom);
        EXPECT_EQ(TextFromUtf8(c.utf8), platform::EncodeText(utf8.decode(QByteArrayView(
                                            c.utf8.data(), static_cast<qsizetype>(c.utf8.size())))))
            << c.what;
    }
}

// The comment lists are built while the window is created, before it is first drawn: every
// build's comments and separator convert without the converter, which waits for the first text
// a user can have typed.
TEST(Text, EveryBuildsCommentsConvertWithoutTheConverter) {
    for (const namescore::BuildSettings* build : namescore::AllBuilds()) {
        SCOPED_TRACE(build->programName);
        EXPECT_TRUE(platform::EncodeKnownCharacters(build->commentSeparator).has_value());
        for (const namescore::ScoreBand& band : build->bands) {
            EXPECT_TRUE(platform::EncodeKnownCharacters(band.comment).has_value()) << band.comment;
        }
    }
}

TEST(Text, LengthsAndCutsCountBytes) {
    const Text t = TextFromUtf8("张三男");
    EXPECT_EQ(platform::TextLength(t), 6);
    EXPECT_EQ(platform::TextLength(Text()), 0);
    struct Case {
        std::int64_t n;
        const char* left;
        const char* right;
    };
    // The bytes are D5 C5 C8 FD C4 D0, so 4 takes D5 C5 C8 FD from the left and C8 FD C4 D0 from
    // the right. A count past the end gives the whole text, zero or less an empty one.
    for (const Case& c : {Case{2, "张", "男"}, Case{4, "张三", "三男"}, Case{6, "张三男", "张三男"},
                          Case{99, "张三男", "张三男"}, Case{0, "", ""}, Case{-3, "", ""}}) {
        EXPECT_EQ(platform::LeftBytes(t, c.n), TextFromUtf8(c.left)) << c.n;
        EXPECT_EQ(platform::RightBytes(t, c.n), TextFromUtf8(c.right)) << c.n;
    }
}

TEST(Text, LastCharacterIsFoundWhateverItsWidth) {
    struct Case {
        const char* text;
        int length;
    };
    // The last byte alone does not settle the width: 😀 is 94 39 FC 36, and its final 36 is also
    // the digit 6 in ASCII.
    for (const Case& c : {Case{"", 0}, Case{"a", 1}, Case{"张", 2}, Case{"张三a", 1},
                          Case{"a张", 2}, Case{"张😀", 4}, Case{"😀a", 1}, Case{"ab", 1}}) {
        EXPECT_EQ(platform::LastCharacterLength(TextFromUtf8(c.text)), c.length) << c.text;
    }
    // A lead byte with nothing after it is a character of its own.
    EXPECT_EQ(platform::LastCharacterLength(Text("a\xD5")), 1);
}

TEST(Text, SplitsAtTheSeparatorOrTheHalfWidthComma) {
    using List = platform::TextList;
    EXPECT_EQ(platform::SplitText("a,b,,c"), (List{"a", "b", "", "c"}));
    // The full-width comma is the byte pair A3 AC, which holds no 2C, so the default separator
    // does not match it.
    EXPECT_EQ(platform::SplitText(TextFromUtf8("及格，继续使用")),
              List{TextFromUtf8("及格，继续使用")});
    EXPECT_EQ(platform::SplitText("one\r\ntwo", "\r\n"), (List{"one", "two"}));
    EXPECT_EQ(platform::SplitText("no separator", "\r\n"), List{"no separator"});
    EXPECT_EQ(platform::SplitText(""), List{""});
    EXPECT_EQ(platform::SplitText("a,"), (List{"a", ""}));
}

TEST(Text, ConvertsTextToIntegerAndNumber) {
    struct Case {
        const char* text;
        std::int32_t integer;
        double number;
    };
    // Reading stops at the first character that cannot continue the number, and 0 comes back when
    // there was none to read. The integer form ends at a point or an e, so 1e3 gives 1 while the
    // number form gives 1000. Integers keep the low 32 bits: 4294967896 - 4294967296 = 600.
    const Case cases[] = {
        {"600", 600, 600},
        {"", 0, 0},
        {"abc", 0, 0},
        {"-5", -5, -5},
        {"+7", 7, 7},
        {"600ms", 600, 600},
        {"  42 rest", 42, 42},
        {"６００", 600, 600},
        {"　１２", 12, 12}, // ideographic space, then full-width digits
        {"－３", -3, -3},   // full-width minus
        {"87分", 87, 87},
        {"100分", 100, 100},
        {"12.75", 12, 12.75},
        {".5", 0, 0.5},
        {"1e3", 1, 1000},
        {"1e", 1, 1},
        {"4294967297", 1, 4294967297.0}, // wraps modulo 2^32
        {"2147483648", -2147483647 - 1, 2147483648.0},
        {"4294967896", 600, 4294967896.0},
        {"99999999999", 1215752191, 99999999999.0},
        {"　42", 42, 42}, // ideographic space
        {"-", 0, 0},
        {"分87", 0, 0},
    };
    for (const Case& c : cases) {
        const Text t = TextFromUtf8(c.text);
        EXPECT_EQ(platform::TextToInteger(t), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(platform::TextToNumber(t), c.number) << c.text;
    }
}

TEST(Text, IntegerToTextAndBytes) {
    EXPECT_EQ(platform::IntegerToText(87), "87");
    EXPECT_EQ(platform::IntegerToText(-5), "-5");
    EXPECT_EQ(platform::IntegerToText(0), "0");
    const platform::ByteSet bytes =
        platform::IntegerToBytes(static_cast<std::int32_t>(0xFFEE3F4Du));
    // Lowest byte first. The top bit is set, so the input is negative as a signed integer, and the
    // way back must still give the same 32 bits.
    EXPECT_EQ(bytes, (platform::ByteSet{0x4D, 0x3F, 0xEE, 0xFF}));
    EXPECT_EQ(platform::BytesToInteger(bytes), 0xFFEE3F4Du);
}

} // namespace

namespace {

TEST(Text, AnyBytesGiveADefinedResult) {
    // Whatever bytes a box or a file holds: no crash, and the cuts and splits add up.
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23, since the low bits of such a generator repeat after few steps.
        return static_cast<char>(state >> 16);
    };
    for (int round = 0; round < 3000; ++round) {
        Text t(static_cast<std::size_t>(round % 23), '\0');
        for (char& c : t) {
            c = next();
        }
        const std::int32_t last = platform::LastCharacterLength(t);
        ASSERT_LE(last, platform::TextLength(t));
        ASSERT_TRUE(t.empty() ? last == 0 : last >= 1);
        ASSERT_EQ(platform::LeftBytes(t, platform::TextLength(t) - last) +
                      platform::RightBytes(t, last),
                  t);
        const platform::TextList pieces = platform::SplitText(t, "\r\n");
        Text joined;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            joined += (i == 0 ? "" : "\r\n") + pieces[i];
        }
        ASSERT_EQ(joined, t);
        // The result is not compared; the call only has to return.
        platform::TextToInteger(t);
        const double v = platform::TextToNumber(t);
        ASSERT_FALSE(std::isnan(v));
        TextToUtf8(t);
    }
}

} // namespace

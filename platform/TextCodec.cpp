#include "TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstdint>
#include <iterator>

namespace platform {

// GB18030 rather than GBK: the bytes of every GBK text are the same, and it maps every
// Unicode character, so nothing a user types is replaced on the way in.
constexpr const char* kCodecName = "GB18030";

// Opening a converter costs far more than converting a short text, and the list converts four
// texts a row: each thread keeps one of each. Stateless, so a text that ends inside a character
// leaves nothing behind for the next one.
Text EncodeText(const QString& text) {
    thread_local QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    return Text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

namespace {

// The characters the programs' own texts are written with (every non-ASCII character of the
// builds' literals), with their two GB18030 bytes, by code point. Start-up converts the
// builds' comment texts while the window is created; with this table it does so without
// opening the converter, which loads some 1.2 MB of ICU's code and tables that drawing the
// first window does not need. The converter opens at the first text a user can have typed
// or that a query shows. The tests check every entry against the converter.
struct KnownCharacter {
    char16_t code;
    std::uint16_t bytes;
};

constexpr KnownCharacter kKnownCharacters[] = {
    {0x2026, 0xA1AD}, {0x4E09, 0xC8FD}, {0x4E0A, 0xC9CF}, {0x4E0B, 0xCFC2}, {0x4E0D, 0xB2BB},
    {0x4E2D, 0xD6D0}, {0x4E49, 0xD2E5}, {0x4E5F, 0xD2B2}, {0x4E66, 0xCAE9}, {0x4EF6, 0xBCFE},
    {0x4F18, 0xD3C5}, {0x4F53, 0xCCE5}, {0x4F60, 0xC4E3}, {0x4F7F, 0xCAB9}, {0x5165, 0xC8EB},
    {0x5168, 0xC8AB}, {0x5185, 0xC4DA}, {0x5206, 0xB7D6}, {0x5217, 0xC1D0}, {0x522B, 0xB1F0},
    {0x524D, 0xC7B0}, {0x52A0, 0xBCD3}, {0x53CA, 0xBCB0}, {0x53E3, 0xBFDA}, {0x540D, 0xC3FB},
    {0x540E, 0xBAF3}, {0x542F, 0xC6F4}, {0x5728, 0xD4DA}, {0x58F0, 0xC9F9}, {0x5973, 0xC5AE},
    {0x597D, 0xBAC3}, {0x5B57, 0xD7D6}, {0x5B8B, 0xCBCE}, {0x5B8C, 0xCDEA}, {0x5B9D, 0xB1A6},
    {0x5BB6, 0xBCD2}, {0x5BB9, 0xC8DD}, {0x5BFB, 0xD1B0}, {0x5E38, 0xB3A3}, {0x5EF6, 0xD1D3},
    {0x5F0F, 0xCABD}, {0x5F20, 0xD5C5}, {0x5F53, 0xB5B1}, {0x5F88, 0xBADC}, {0x5FAE, 0xCEA2},
    {0x6027, 0xD0D4}, {0x6210, 0xB3C9}, {0x6216, 0xBBF2}, {0x6253, 0xB4F2}, {0x627E, 0xD5D2},
    {0x62FC, 0xC6B4}, {0x6309, 0xB0B4}, {0x63D0, 0xCCE1}, {0x6574, 0xD5FB}, {0x65F6, 0xCAB1},
    {0x666F, 0xBEB0}, {0x6700, 0xD7EE}, {0x677F, 0xB0E5}, {0x67E5, 0xB2E9}, {0x6807, 0xB1EA},
    {0x683C, 0xB8F1}, {0x6846, 0xBFF2}, {0x68D2, 0xB0F4}, {0x6977, 0xBFAC}, {0x6B63, 0xD5FD},
    {0x6BEB, 0xBAC1}, {0x6E05, 0xC7E5}, {0x6E29, 0xCEC2}, {0x6EE1, 0xC2FA}, {0x7248, 0xB0E6},
    {0x7528, 0xD3C3}, {0x7537, 0xC4D0}, {0x7684, 0xB5C4}, {0x76F8, 0xCFE0}, {0x770B, 0xBFB4},
    {0x793A, 0xCABE}, {0x79C0, 0xD0E3}, {0x79D2, 0xC3EB}, {0x7A0D, 0xC9D4}, {0x7A97, 0xB4B0},
    {0x7B49, 0xB5C8}, {0x7B7E, 0xC7A9}, {0x7C97, 0xB4D6}, {0x7EA7, 0xBCB6}, {0x7EBF, 0xCFDF},
    {0x7ED9, 0xB8F8}, {0x7EE7, 0xBCCC}, {0x7EED, 0xD0F8}, {0x7F16, 0xB1E0}, {0x7F51, 0xCDF8},
    {0x7F8E, 0xC3C0}, {0x8005, 0xD5DF}, {0x80CC, 0xB1B3}, {0x81EA, 0xD7D4}, {0x826F, 0xC1BC},
    {0x8272, 0xC9AB}, {0x8868, 0xB1ED}, {0x8981, 0xD2AA}, {0x8BC4, 0xC6C0}, {0x8BE2, 0xD1AF},
    {0x8BF7, 0xC7EB}, {0x8C03, 0xB5F7}, {0x8D85, 0xB3AC}, {0x8F6F, 0xC8ED}, {0x8F91, 0xBCAD},
    {0x8F93, 0xCAE4}, {0x9009, 0xD1A1}, {0x94AE, 0xC5A5}, {0x9519, 0xB4ED}, {0x9664, 0xB3FD},
    {0x96C5, 0xD1C5}, {0x9700, 0xD0E8}, {0x975E, 0xB7C7}, {0x9762, 0xC3E6}, {0x97F3, 0xD2F4},
    {0x9898, 0xCCE2}, {0x989C, 0xD1D5}, {0x99A8, 0xDCB0}, {0x9AD8, 0xB8DF}, {0x9ED1, 0xBADA},
    {0xFF01, 0xA3A1}, {0xFF08, 0xA3A8}, {0xFF09, 0xA3A9}, {0xFF0C, 0xA3AC}, {0xFF1A, 0xA3BA},
};

static_assert(std::is_sorted(std::begin(kKnownCharacters), std::end(kKnownCharacters),
                             [](const KnownCharacter& a, const KnownCharacter& b) {
                                 return a.code < b.code;
                             }));

} // namespace

std::optional<Text> EncodeKnownCharacters(std::string_view utf8) {
    Text out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // Every known character takes two or three bytes in UTF-8; anything else, a broken
        // sequence included, is the converter's.
        const std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
        if (length == 0 || i + length > utf8.size()) {
            return std::nullopt;
        }
        char32_t code = lead & (length == 2 ? 0x1Fu : 0x0Fu);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            code = code << 6 | (next & 0x3Fu);
        }
        const auto* found = std::lower_bound(
            std::begin(kKnownCharacters), std::end(kKnownCharacters), code,
            [](const KnownCharacter& known, char32_t c) { return known.code < c; });
        // An overlong form decodes to a code point below 0x800 and finds no entry either.
        if (found == std::end(kKnownCharacters) || found->code != code ||
            (length == 2) != (code < 0x800)) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(found->bytes >> 8));
        out.push_back(static_cast<char>(found->bytes & 0xFF));
        i += length;
    }
    return out;
}

QString DecodeText(const Text& text) {
    thread_local QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace platform

#include "TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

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

QString DecodeText(const Text& text) {
    thread_local QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace platform

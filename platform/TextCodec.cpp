#include "TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

// GB18030 rather than GBK: the bytes of every GBK text are the same, and it maps every
// Unicode character, so nothing a user types is replaced on the way in.
constexpr const char* kCodecName = "GB18030";

Text EncodeText(const QString& text) {
    QStringEncoder encoder(kCodecName);
    const QByteArray bytes = encoder.encode(text);
    return Text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString DecodeText(const Text& text) {
    QStringDecoder decoder(kCodecName);
    return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace platform

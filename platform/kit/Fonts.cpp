#include "Fonts.h"

#include <QApplication>

namespace platform {

void InstallFontSubstitutions() {
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString kai = QStringLiteral("AR PL UKai CN");
    QFont::insertSubstitutions(QStringLiteral("微软雅黑"), {sans});
    QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"), {sans});
    QFont::insertSubstitutions(QStringLiteral("宋体"), {serif});
    QFont::insertSubstitutions(QStringLiteral("SimSun"), {serif});
    for (const char* face : {"Aa楷书拼音", "义启粗楷体", "义启粗楷体拼音版", "楷体"}) {
        QFont::insertSubstitutions(QString::fromUtf8(face), {kai, sans});
    }
    QFont standard(sans);
    standard.setPointSize(9);
    QApplication::setFont(standard);
}

QFont MakeFont(const FontDef& definition) {
    QFont font(QString::fromStdString(definition.face));
    // The definitions' layouts were drawn for sizes in pixels: in points every caption of
    // the query and clear buttons, and the banner, would overflow its control.
    if (definition.pixels > 0) {
        font.setPixelSize(definition.pixels);
    }
    font.setBold(definition.bold);
    return font;
}

} // namespace platform

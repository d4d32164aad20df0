#include "Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <algorithm>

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

QString InstalledFamily(const QString& face) {
    // The list of families is read from the database Qt has already filled, so this costs no
    // fontconfig call; the database is filled at the first font either way. Qt keeps the
    // substitutes in lower case: the family is named as the database spells it.
    const QStringList installed = QFontDatabase::families();
    const auto spelled = [&installed](const QString& family) {
        const auto at = std::find_if(installed.begin(), installed.end(), [&](const QString& name) {
            return name.compare(family, Qt::CaseInsensitive) == 0;
        });
        return at == installed.end() ? QString() : *at;
    };
    if (QString found = spelled(face); !found.isEmpty()) {
        return found;
    }
    const QStringList substitutes = QFont::substitutes(face);
    for (const QString& substitute : substitutes) {
        if (QString found = spelled(substitute); !found.isEmpty()) {
            return found;
        }
    }
    return face;
}

QFont MakeFont(const FontDef& definition) {
    QFont font(InstalledFamily(QString::fromStdString(definition.face)));
    // The definitions' layouts were drawn for sizes in pixels: in points every caption of
    // the query and clear buttons, and the banner, would overflow its control.
    if (definition.pixels > 0) {
        font.setPixelSize(definition.pixels);
    }
    font.setBold(definition.bold);
    return font;
}

} // namespace platform

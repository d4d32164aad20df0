#include "Fonts.h"

#include <QApplication>
#include <QFontDatabase>

// Qt's platform font database keeps aliases of each family, which it matches as it matches the
// family's own name. Debian ships its declaration only in the private headers, so it is declared
// here; it is exported from QtGui (Qt 6.4's private interface). The aliases live in the font
// database: adding an application font would rebuild it without them, and no program does.
class Q_GUI_EXPORT QPlatformFontDatabase {
public:
    static void registerAliasToFontFamily(const QString& familyName, const QString& alias);
};

namespace platform {

namespace {

// Makes a face the definitions name stand for one installed family.
//
// An alias where the family is installed: a font substitution gives the same face, but Qt first
// looks for the named face, misses it, asks fontconfig for a sorted list of fallbacks and then
// asks again for those of the substitute, for every size, weight and script the window draws;
// an alias is found at once, and fallbacks are sought only for a character the face lacks. A
// substitution where the family is missing, so the face still falls back as it did.
// (QFontDatabase::hasFamily would ask fontconfig to resolve each name; the list of installed
// families is read once.)
void MapFace(const QStringList& installed, const char* face, const QString& family) {
    const QString name = QString::fromUtf8(face);
    if (installed.contains(family)) {
        QPlatformFontDatabase::registerAliasToFontFamily(family, name);
    } else {
        QFont::insertSubstitution(name, family);
    }
}

} // namespace

void InstallFontSubstitutions() {
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString kai = QStringLiteral("AR PL UKai CN");
    const QStringList installed = QFontDatabase::families();
    MapFace(installed, "微软雅黑", sans);
    MapFace(installed, "Microsoft YaHei", sans);
    MapFace(installed, "宋体", serif);
    MapFace(installed, "SimSun", serif);
    // The Kai faces keep a substitution: Noto Sans stands behind AR PL UKai for the characters
    // it lacks, an order an alias cannot give, and only result rows use them, never the first
    // paint.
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

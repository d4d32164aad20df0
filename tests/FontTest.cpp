// The kit's fonts: a face the machine lacks is asked for by its installed substitute, and the
// face drawn is the one Qt's substitution table would have drawn.
#include "builds/Builds.h"
#include "kit/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace {

// Ignores case, so a face spelled with other capitals than the font database uses still counts as
// installed.
bool Installed(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// Every font any build's window asks for: its controls' fonts and its list's header and cells.
std::vector<platform::FontDef> DefinedFonts() {
    // Face, size and weight together identify a font, so the same face at 16 and at 22 pixels is
    // checked twice, while a font shared by several builds is checked once.
    std::set<std::tuple<std::string, int, bool>> seen;
    std::vector<platform::FontDef> fonts;
    const auto add = [&](const platform::FontDef& font) {
        // insert reports through `second` whether the key was new, which keeps the result in the
        // order of first use.
        if (seen.insert({font.face, font.pixels, font.bold}).second) {
            fonts.push_back(font);
        }
    };
    for (const namescore::BuildSettings* build : namescore::AllBuilds()) {
        for (const platform::ControlDef& control : build->window.controls) {
            // The font and the list are both optional in a control; only those that are set
            // contribute.
            if (control.font) {
                add(*control.font);
            }
            if (control.list) {
                for (const platform::ColumnDef& column : control.list->columns) {
                    add(column.headerFont);
                    add(column.cellFont);
                }
            }
        }
    }
    return fonts;
}

TEST(Fonts, EveryDefinedFontDrawsTheFaceQtsSubstitutionWouldDraw) {
    const std::vector<platform::FontDef> fonts = DefinedFonts();
    // Guards against an empty pass: if the definitions stopped yielding fonts, the loop below
    // would check nothing and still succeed.
    ASSERT_GE(fonts.size(), 10u) << "the definitions' fonts were found";
    std::set<QString> faces;
    for (const platform::FontDef& def : fonts) {
        SCOPED_TRACE(def.face + " " + std::to_string(def.pixels) + (def.bold ? " bold" : ""));
        const QString face = QString::fromStdString(def.face);
        faces.insert(face);
        const QFont made = platform::MakeFont(def);
        // The same request through Qt's own substitution of the missing face.
        QFont substituted(face);
        substituted.setPixelSize(def.pixels);
        substituted.setBold(def.bold);
        // A QFont holds only what was requested; QFontInfo tells what was matched on this machine.
        // Comparing the two requests directly would fail wherever a substitute is named, although
        // the drawn face is the same.
        const QFontInfo drawn(made);
        const QFontInfo expected(substituted);
        EXPECT_EQ(drawn.family(), expected.family());
        EXPECT_EQ(drawn.pixelSize(), expected.pixelSize());
        EXPECT_EQ(drawn.bold(), expected.bold());
        EXPECT_EQ(drawn.style(), expected.style());
        // Checks the request itself, not the match: the family handed to Qt must already be an
        // installed one, without relying on Qt to replace it later.
        EXPECT_TRUE(Installed(made.family())) << "asked for " << made.family().toStdString();
        EXPECT_EQ(made.pixelSize(), def.pixels);
        EXPECT_EQ(made.bold(), def.bold);
    }
    // The definitions name faces this machine lacks, so the substitutes are really exercised.
    EXPECT_TRUE(faces.count(QStringLiteral("微软雅黑")) == 1 && !Installed("微软雅黑"));
    EXPECT_TRUE(faces.count(QStringLiteral("宋体")) == 1 && !Installed("宋体"));
}

TEST(Fonts, AFaceIsAskedForByItselfOrItsFirstInstalledSubstitute) {
    // Both faces serve as expected results below. These checks come before the first insertion, so
    // a machine without them leaves Qt's table untouched.
    ASSERT_TRUE(Installed("Noto Sans CJK SC"));
    ASSERT_TRUE(Installed("Noto Serif CJK SC"));
    // The first entry is not installed and the other two are, so the answer must be the serif
    // face: the list's order decides, and the sans face after it is not reached.
    QFont::insertSubstitutions(QStringLiteral("Fonts test face"),
                               {QStringLiteral("Fonts test missing"),
                                QStringLiteral("Noto Serif CJK SC"),
                                QStringLiteral("Noto Sans CJK SC")});
    // No substitute here is installed, so the lookup has nothing to offer and must give back the
    // name it was asked for.
    QFont::insertSubstitution(QStringLiteral("Fonts test unmapped substitutes"),
                              QStringLiteral("Fonts test missing"));
    // An installed face stays itself even when it has substitutes of its own.
    QFont::insertSubstitution(QStringLiteral("Noto Sans CJK SC"),
                              QStringLiteral("Noto Serif CJK SC"));
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"微软雅黑", "Noto Sans CJK SC"},
        {"Microsoft YaHei", "Noto Sans CJK SC"},
        {"宋体", "Noto Serif CJK SC"},
        {"SimSun", "Noto Serif CJK SC"},
        {"Noto Sans CJK SC", "Noto Sans CJK SC"},
        {"Fonts test face", "Noto Serif CJK SC"},
        {"Fonts test unmapped substitutes", "Fonts test unmapped substitutes"},
        {"Fonts test no substitutes", "Fonts test no substitutes"},
    };
    // EXPECT rather than ASSERT matters in this loop: a fatal failure would leave the test before
    // the removals below.
    for (const auto& c : cases) {
        EXPECT_EQ(platform::InstalledFamily(QString::fromUtf8(c.face)).toStdString(), c.family)
            << c.face;
    }
    // Qt's substitution table is shared by the whole process, so entries left behind would change
    // how later tests resolve fonts, above all this one for a real, installed face.
    QFont::removeSubstitutions(QStringLiteral("Noto Sans CJK SC"));
    QFont::removeSubstitutions(QStringLiteral("Fonts test face"));
    QFont::removeSubstitutions(QStringLiteral("Fonts test unmapped substitutes"));
}

TEST(Fonts, TheKaiFacesAreAskedForByTheirInstalledKaiFace) {
    ASSERT_TRUE(Installed("AR PL UKai CN")) << "scripts/setup installs fonts-arphic-ukai";
    // Four different names lead to one installed face, so a wrong or absent mapping for any of
    // them shows up under its own name.
    for (const char* face : {"Aa楷书拼音", "义启粗楷体", "义启粗楷体拼音版", "楷体"}) {
        EXPECT_EQ(platform::InstalledFamily(QString::fromUtf8(face)).toStdString(), "AR PL UKai CN")
            << face;
    }
}

} // namespace

// Every program's texts when the faces its definitions name are missing. The build runs this
// test program under font configurations that know only some of the installed fonts; the
// environment says which:
//   NAMESCORE_FONT_SET unset   the machine's own fonts
//   NAMESCORE_FONT_SET=ukai    AR PL UKai alone: no Noto face that the names map to
//   NAMESCORE_FONT_SET=noto    the Noto CJK faces alone: no Kai face
//   NAMESCORE_FONT_SET=none    no font at all
// With any CJK face at all, every caption, box and list cell is drawn with real glyphs of some
// face (no missing-glyph boxes) and puts ink on the screen; with none, the window and the query
// still work. Ink is counted, not matched to a picture, so the test does not depend on exact
// rendering.
#include "AppHarness.h"
#include "RowChecks.h"
#include "builds/Builds.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRawFont>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace namescore;
using testing_support::AppHarness;

QString FontSet() {
    return qEnvironmentVariable("NAMESCORE_FONT_SET");
}

bool AnyFamily(const char* prefix) {
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(), [prefix](const QString& family) {
        return family.startsWith(QLatin1String(prefix));
    });
}

// How many of the text's glyphs, laid out in the font with Qt's fallbacks, are the missing
// glyph (index 0) of their face; -1 when nothing could be laid out at all.
int MissingGlyphs(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty()) {
        return -1;
    }
    int missing = 0;
    for (const QGlyphRun& run : runs) {
        if (!run.rawFont().isValid()) {
            return -1;
        }
        for (const quint32 glyph : run.glyphIndexes()) {
            missing += glyph == 0 ? 1 : 0;
        }
    }
    return missing;
}

// The ink a text adds: the pixels where the picture with it differs from the picture with the
// text taken away.
int InkOfText(const std::function<QImage()>& grab, const std::function<void(bool)>& showText) {
    const QImage with = grab();
    showText(false);
    const QImage without = grab();
    showText(true);
    if (with.size() != without.size()) {
        return 0;
    }
    int differ = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            differ += with.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
        }
    }
    return differ;
}

struct Shown {
    std::string where;
    QString text;
    QFont font;
    int ink;
};

// Every text the window shows after one query: captions, box contents, the row's cells.
std::vector<Shown> ShownTexts(AppHarness& h) {
    std::vector<Shown> shown;
    for (const platform::ControlDef& control : h.App().Build().window.controls) {
        QWidget* widget = h.Window().ControlWidget(control.number);
        const auto grab = [widget] { return widget->grab().toImage(); };
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const QString text = label->text();
            if (!text.isEmpty()) {
                shown.push_back({control.name, text, label->font(), InkOfText(grab, [&](bool on) {
                                     label->setText(on ? text : "");
                                 })});
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const QString text = button->text();
            shown.push_back({control.name, text, button->font(),
                             InkOfText(grab, [&](bool on) { button->setText(on ? text : ""); })});
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            const QString text = edit->text();
            if (!text.isEmpty()) {
                shown.push_back({control.name, text, edit->font(),
                                 InkOfText(grab, [&](bool on) { edit->setText(on ? text : ""); })});
            }
        }
    }
    platform::SuperListboxEx* list = h.List();
    platform::ResultListModel& model = list->Model();
    for (int column = 0; column < model.columnCount(); ++column) {
        const QString text = model.Text(0, column);
        const QRect cell = list->visualRect(model.index(0, column));
        const auto grab = [list, cell] { return list->viewport()->grab(cell).toImage(); };
        shown.push_back(
            {"cell " + std::to_string(column), text,
             model.data(model.index(0, column), Qt::FontRole).value<QFont>(),
             InkOfText(grab, [&](bool on) { model.SetText(0, column, on ? text : ""); })});
    }
    return shown;
}

class FontFallback : public ::testing::TestWithParam<const BuildSettings*> {};

TEST_P(FontFallback, EveryTextShowsInSomeFaceOrTheWindowStillWorksWithoutAny) {
    const QString set = FontSet();
    // The configuration took effect, or the test would prove nothing.
    if (set == QLatin1String("ukai")) {
        ASSERT_TRUE(AnyFamily("AR PL UKai"));
        ASSERT_FALSE(AnyFamily("Noto"));
    } else if (set == QLatin1String("noto")) {
        ASSERT_TRUE(AnyFamily("Noto Sans CJK"));
        ASSERT_FALSE(AnyFamily("AR PL"));
    } else if (set == QLatin1String("none")) {
        // Only the generic names that fontconfig always answers, standing for nothing.
        QStringList families = QFontDatabase::families();
        families.removeIf([](const QString& family) {
            return family == QLatin1String("Sans Serif") || family == QLatin1String("Serif") ||
                   family == QLatin1String("Monospace");
        });
        ASSERT_TRUE(families.isEmpty()) << families.join(", ").toStdString();
    } else {
        ASSERT_TRUE(set.isEmpty()) << "unknown font set " << set.toStdString();
    }

    AppHarness h(*GetParam());
    h.SetContent(kDelayBox, "0");
    h.SetContent(kNameBox, "张三男");
    h.Query();
    ASSERT_EQ(h.RowCount(), 1);
    testing_support::ExpectComplete(h, 0, QStringLiteral("张三"), QStringLiteral("男"));
    ASSERT_FALSE(h.Window().Widget()->grab().isNull());
    if (set == QLatin1String("none")) {
        return; // nothing to draw with; the window and the query went on all the same
    }
    for (const Shown& s : ShownTexts(h)) {
        SCOPED_TRACE(s.where + ": " + s.text.toStdString());
        EXPECT_EQ(MissingGlyphs(s.text, s.font), 0) << "in " << s.font.family().toStdString();
        EXPECT_GE(s.ink, 20) << "pixels the text adds";
    }
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, FontFallback, ::testing::ValuesIn(AllBuilds()),
                         [](const ::testing::TestParamInfo<const BuildSettings*>& param) {
                             return testing_support::BuildLetter(param.param);
                         });

} // namespace

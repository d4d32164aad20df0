// The display panel of every program on its real window: caption copies, colours, clearing.
#include "AppHarness.h"
#include "BuildNames.h"
#include "builds/Builds.h"
#include "kit/ColorPickEx.h"
#include "kit/Controls.h"
#include "kit/SuperListboxEx.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using namespace namescore;
using testing_support::AppHarness;

// The program is a name for FindBuild to look up. The box and the label are control names, which
// each harness turns into the numbers of its own build.
struct CopyRow {
    const char* program;
    const char* edit;
    const char* label;
};

// Which box feeds which label, build by build. The first banner line is fed by 编辑框EX3 in
// a, b, f and g but by 编辑框EX2 in c, d and e.
const CopyRow kCopies[] = {
    {"namescore-a", "编辑框EX3", "标签EX1"}, {"namescore-a", "编辑框EX2", "标签EX3"},
    {"namescore-b", "编辑框EX3", "标签EX1"}, {"namescore-b", "编辑框EX2", "标签EX3"},
    {"namescore-b", "编辑框EX4", "标签EX5"}, {"namescore-b", "编辑框EX5", "标签EX6"},
    {"namescore-b", "编辑框EX6", "标签EX7"}, {"namescore-b", "编辑框EX7", "标签EX8"},
    {"namescore-c", "编辑框EX2", "标签EX1"}, {"namescore-c", "编辑框EX3", "标签EX2"},
    {"namescore-d", "编辑框EX2", "标签EX1"}, {"namescore-d", "编辑框EX3", "标签EX2"},
    {"namescore-d", "编辑框EX4", "标签EX3"}, {"namescore-e", "编辑框EX2", "标签EX1"},
    {"namescore-e", "编辑框EX3", "标签EX2"}, {"namescore-f", "编辑框EX3", "标签EX1"},
    {"namescore-g", "编辑框EX3", "标签EX1"},
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing row, which would
// otherwise show as raw bytes.
void PrintTo(const CopyRow& row, std::ostream* out) {
    *out << row.program << ": " << row.edit << " -> " << row.label;
}

// Every label's caption and every edit box's content, by control number.
std::map<std::int32_t, std::string> Snapshot(AppHarness& h) {
    // Controls of other kinds are left out, so two equal snapshots say nothing about list rows or
    // colours.
    std::map<std::int32_t, std::string> texts;
    for (const platform::ControlDef& control : h.App().Build().window.controls) {
        if (control.kind == platform::ControlKind::LabelEx) {
            texts[control.number] = h.Caption(control.number);
        } else if (control.kind == platform::ControlKind::EditboxEx) {
            texts[control.number] = h.Content(control.number);
        }
    }
    return texts;
}

// Empties the box by keystrokes, selecting all and deleting, so that its change handler runs as it
// does for a user. A box that is already empty stays empty.
void EmptyBox(AppHarness& h, std::int32_t edit) {
    QWidget* box = h.Window().ControlWidget(edit);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
}

// Shares its name with namescore::CaptionCopy, the build's own record. Inside this namespace the
// plain name means this fixture, so the record has to be written with its namespace.
class CaptionCopy : public ::testing::TestWithParam<CopyRow> {};

TEST_P(CaptionCopy, TheLabelFollowsItsBoxAndNothingElseChanges) {
    const CopyRow& row = GetParam();
    const BuildSettings* build = FindBuild(row.program);
    ASSERT_NE(build, nullptr);
    AppHarness h(*build);
    const std::int32_t edit = h.Number(row.edit);
    const std::int32_t label = h.Number(row.label);

    // The box may start with text loaded with its window. Emptied before the snapshot, it holds
    // just what is typed later, and the snapshot has an empty text for both box and label.
    EmptyBox(h, edit);
    EXPECT_EQ(h.Caption(label), "") << "emptying the box empties the label";
    const auto before = Snapshot(h);
    // Typed one character at a time, so the label has to follow at each step: 好, 好名, 好名字. A copy
    // made only once would fail at the second.
    for (const char* typed : {"好", "名", "字"}) {
        h.Type(edit, typed);
        EXPECT_EQ(h.Caption(label), h.Content(edit));
    }
    EXPECT_EQ(h.Caption(label), "好名字");
    // Passed through unchanged, blanks and all.
    h.Type(edit, "  ab ！");
    EXPECT_EQ(h.Caption(label), "好名字  ab ！");

    // The two entries that may differ have their own checks and are then set back to their old
    // values, so one comparison of the maps covers every other label and box.
    auto after = Snapshot(h);
    EXPECT_EQ(after[edit], "好名字  ab ！");
    after[edit] = before.at(edit);
    after[label] = before.at(label);
    EXPECT_EQ(after, before) << "only the box and its own label change";
}

TEST_P(CaptionCopy, TenThousandCharactersAreCopiedWholeAndAnEmptyBoxEmptiesTheLabel) {
    const CopyRow& row = GetParam();
    const BuildSettings* build = FindBuild(row.program);
    ASSERT_NE(build, nullptr);
    AppHarness h(*build);
    const std::int32_t edit = h.Number(row.edit);
    auto* label = qobject_cast<QLabel*>(h.Window().ControlWidget(h.Number(row.label)));
    ASSERT_NE(label, nullptr);

    // Chinese, Latin, an emoji and a blank by turns: 10,000 characters, 12,500 UTF-16 units.
    QString text;
    // Each round brings a new Chinese character, from U+4E00 to U+57C3 in the last, so no two
    // rounds are alike and a lost or swapped piece shows. The emoji takes two UTF-16 units, which
    // makes five units a round.
    for (int i = 0; i < 2500; ++i) {
        text +=
            QChar(0x4E00 + i) + QStringLiteral("a") + QString::fromUtf8("😀") + QStringLiteral(" ");
    }
    EmptyBox(h, edit);
    h.Type(edit, text.toStdString());
    EXPECT_TRUE(qobject_cast<QLineEdit*>(h.Window().ControlWidget(edit))->text() == text);
    EXPECT_TRUE(label->text() == text) << "the label holds " << label->text().size() << " units";
    EXPECT_FALSE(h.Window().Widget()->grab().isNull()) << "the window draws it";

    EmptyBox(h, edit);
    EXPECT_TRUE(label->text().isEmpty());
    // The window goes on as before.
    h.SetContent(kDelayBox, "0");
    h.SetContent(kNameBox, "张三男");
    h.Query();
    ASSERT_EQ(h.RowCount(), 1);
    EXPECT_EQ(h.Row(0).text[0], "张三");
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, CaptionCopy, ::testing::ValuesIn(kCopies),
                         [](const ::testing::TestParamInfo<CopyRow>& param) {
                             // Several rows share a build, as the first two do with namescore-a,
                             // and test names must be unique within a suite, so the row's index
                             // follows the letter.
                             return testing_support::BuildLetter(param.param.program) + "_" +
                                    std::to_string(param.index);
                         });

// Each copy is a handler of its own, bound by the definition to its own box and to no other.
TEST(Panel, EveryCaptionCopyHasAHandlerOfItsOwnBoundToItsBox) {
    for (const BuildSettings* build : AllBuilds()) {
        std::set<std::string> names;
        for (const namescore::CaptionCopy& copy : build->captionCopies) {
            EXPECT_TRUE(names.insert(copy.handler).second)
                << build->programName << ": " << copy.handler << " twice";
            // The count catches a handler bound to no control (0) or to two (2), and the check
            // inside the loop catches one bound to the wrong box.
            int bound = 0;
            for (const platform::ControlDef& control : build->window.controls) {
                if (control.handler == copy.handler) {
                    ++bound;
                    EXPECT_EQ(control.number, copy.edit)
                        << build->programName << " " << copy.handler;
                }
            }
            EXPECT_EQ(bound, 1) << build->programName << " " << copy.handler;
        }
    }
}

TEST(Panel, LoadingRaisesNoChangeEventsSoTheSecondBannerKeepsItsMark) {
    // The label's loaded caption ends in ！ and the box's text doesn't. A change event during
    // loading would copy the box over the label and drop the mark, so the differing texts show
    // that none was raised.
    for (const BuildSettings* build : {&NamescoreA(), &NamescoreB()}) {
        AppHarness h(*build);
        EXPECT_EQ(h.Caption(h.Number("标签EX3")), "当前最高:95分，给自家宝宝也看看！");
        EXPECT_EQ(h.Content(h.Number("编辑框EX2")), "当前最高:95分，给自家宝宝也看看");
        // The first change replaces the whole caption, so the mark goes unless typed.
        h.Type(h.Number("编辑框EX2"), "吧");
        EXPECT_EQ(h.Caption(h.Number("标签EX3")), "当前最高:95分，给自家宝宝也看看吧");
    }
}

TEST(Panel, TheDelayCaptionButtonDoesNothing) {
    AppHarness h(NamescoreA());
    const auto before = Snapshot(h);
    h.Click(kDelayCaption);
    EXPECT_EQ(Snapshot(h), before);
    EXPECT_EQ(h.RowCount(), 0);
}

// Looks a picker up by its control name in the harness's own build. The cast gives null for a
// control of another class and the tests use the result at once, so the name has to belong to a
// picker there.
platform::ColorPickEx* Picker(AppHarness& h, const char* name) {
    return qobject_cast<platform::ColorPickEx*>(h.Window().ControlWidget(h.Number(name)));
}

platform::LabelEx* Label(AppHarness& h, const char* name) {
    return qobject_cast<platform::LabelEx*>(h.Window().ControlWidget(h.Number(name)));
}

TEST(Panel, HeaderPickersColourAllFourHeaderLabelsAlike) {
    AppHarness h(NamescoreB());
    const char* headers[] = {"标签EX5", "标签EX6", "标签EX7", "标签EX8"};
    const platform::Argb backgroundBefore = Label(h, "标签EX9")->Background();

    Picker(h, "选色板EX2")->SetColour(0xFF3366CC);
    for (const char* name : headers) {
        EXPECT_EQ(Label(h, name)->Background(), 0xFF3366CCu) << name;
        EXPECT_EQ(Label(h, name)->TextColour(), 0xFE000000u) << name;
    }
    Picker(h, "选色板EX3")->SetColour(0xFF22AA44);
    for (const char* name : headers) {
        EXPECT_EQ(Label(h, name)->TextColour(), 0xFF22AA44u) << name;
        EXPECT_EQ(Label(h, name)->Background(), 0xFF3366CCu) << name;
    }
    EXPECT_EQ(Label(h, "标签EX9")->Background(), backgroundBefore) << "other labels keep theirs";
}

TEST(Panel, TheBackgroundPickColoursTheListAndTheWindowSkinButNoCell) {
    AppHarness h(NamescoreB());
    h.SetContent(kDelayBox, "0");
    h.SetContent(kNameBox, "张三男");
    h.Query();
    const auto row = h.Row(0);

    Picker(h, "选色板EX1")->SetColour(0xFF112233);
    auto* list = qobject_cast<platform::SuperListboxEx*>(h.Window().ControlWidget(kResultList));
    auto* skin = qobject_cast<platform::WindowEx*>(h.Window().ControlWidget(kWindowSkin));
    EXPECT_EQ(list->Background(), 0xFF112233u);
    EXPECT_EQ(skin->Background(), 0xFF112233u);
    // The pick has to reach the Qt palettes as well as the stored property: Base is the role an
    // item view fills its background with, Window the general background. 0xFF112233 is alpha FF,
    // red 11, green 22, blue 33.
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(h.Window().Widget()->palette().color(QPalette::Window), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(h.Row(0).colour, row.colour) << "rows keep their cell colours";
    EXPECT_EQ(h.Row(0).text, row.text);
}

TEST(Panel, ClearEmptiesTheListWhateverItsLength) {
    for (const BuildSettings* build : {&NamescoreA(), &NamescoreB()}) {
        AppHarness h(*build);
        const std::int32_t clear = h.Number("按钮2");
        h.Click(clear);
        EXPECT_EQ(h.RowCount(), 0) << "clearing an empty list does nothing";
        h.SetContent(kDelayBox, "0");
        // The delay of 0 keeps 1200 queries quick. A clear that stopped after 999 single rows
        // would leave 201 behind.
        for (int i = 0; i < 1200; ++i) {
            h.SetContent(kNameBox, "张三男");
            h.Query();
        }
        ASSERT_EQ(h.RowCount(), 1200) << "more rows than the clear's count of 999";
        h.Click(clear);
        EXPECT_EQ(h.RowCount(), 0);
        h.SetContent(kNameBox, "李四女");
        h.Query();
        ASSERT_EQ(h.RowCount(), 1);
        EXPECT_EQ(h.Row(0).text[0], "李四");
    }
}

TEST(Panel, ClearingDuringAPauseLeavesThePausedQueriesNoRowToWrite) {
    // With pauses of 60 ms the query's two pauses run from 0 and from 60 ms; a second query
    // started at 10 ms pauses inside the first's, so both are paused when the list is cleared.
    const struct {
        const char* what;
        // Milliseconds from about the start of the first query. At 30 every paused query is in its
        // first pause. At 90 a lone query is in its second, 60 to 120, and so is a second query,
        // whose pauses run from 10 to 70 and from 70 to 130.
        int clearAt;
        bool secondPaused;
    } cases[] = {
        {"in the first pause", 30, false},
        {"in the second pause", 90, false},
        {"with a second query paused in the first pause", 30, true},
        {"with a second query paused in its second pause", 90, true},
    };
    for (const BuildSettings* build : {&NamescoreA(), &NamescoreB()}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(build->programName + ", cleared " + c.what);
            AppHarness h(*build);
            h.SetContent(kDelayBox, "60");
            h.SetContent(kNameBox, "王五男");
            h.Query();
            h.SetContent(kNameBox, "张三男");
            if (c.secondPaused) {
                // This only schedules the callback. It runs from the event loop of a pause, during
                // the h.Query() further down.
                h.At(10, [&] {
                    h.SetContent(kNameBox, "赵六女");
                    h.Query();
                });
            }
            // Cleared during a pause, then a new query runs inside the same pause.
            testing_support::RowView newer;
            h.At(c.clearAt, [&] {
                // Proves that the clear falls inside a pause: a query that had already ended would
                // lower the count, and the case would test nothing.
                EXPECT_EQ(h.App().QueriesRunning(), c.secondPaused ? 2 : 1);
                h.Click(h.Number("按钮2"));
                h.SetContent(kNameBox, "李四女");
                h.Query();
                // Copied as soon as the newer query has finished, while the older ones still have
                // to go on. The last two comparisons show whether they then touched the row.
                newer = h.Row(0);
            });
            h.Query();
            ASSERT_EQ(h.RowCount(), 1) << "the cleared queries add no row of their own";
            const auto row = h.Row(0);
            EXPECT_EQ(row.text[0], "李四");
            EXPECT_EQ(row.text[1], "女");
            // The suffix 分 shows that the cell holds a score and not a status such as 查询中..
            EXPECT_NE(row.text[2].find("分"), std::string::npos) << row.text[2];
            EXPECT_EQ(row.colour[0], kBlack);
            // The paused queries went on after the newer one had finished: none of their status
            // texts or results landed in the newer query's row.
            EXPECT_EQ(row.text, newer.text);
            EXPECT_EQ(row.colour, newer.colour);
        }
    }
}

} // namespace

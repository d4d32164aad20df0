// namescore-a on its real window: start-up, the query's states, names, delays and nesting.
#include "AppHarness.h"
#include "WindowChecks.h"
#include "builds/Builds.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace namescore;
using platform::ControlKind;
using testing_support::AppHarness;
using testing_support::BandCase;
using testing_support::ButtonColours;
using testing_support::ColumnRow;
using testing_support::ControlRow;
using testing_support::LabelColours;
using testing_support::RowView;
using testing_support::ScoreRow;

// Checks namescore-a from its start-up texts to what a closed window gives. The tables hold the
// expected controls, columns and score comments, and ExpectDone compares finished rows against
// them. Tests set the name and delay boxes and call Query, which returns the elapsed time;
// callbacks registered beforehand with At look at the row or act while the query is paused. The
// newest row is at index 0.
constexpr platform::Argb kOrangeCell = 0xFFFF922B;
constexpr const char* kYahei = "微软雅黑";

constexpr ButtonColours kOrangeFace{0xFFFF922B, 0xFFF8F9FA};
// No background, and the near-black text with alpha 0xFE that the definition gives.
constexpr LabelColours kPlainLabel{0x00000000, 0xFE000000};

// The definition's controls, in its order.
// clang-format off
const ControlRow kControls[] = {
    {ControlKind::ButtonEx, "按钮2", 369265885, {592, 136, 89, 41}, "清除内容", kYahei, 18, true, {}, kOrangeFace},
    {ControlKind::LabelEx, "标签EX2", 369265879, {592, 184, 104, 136}, "温馨提示：名字后面要加男或者加女", kYahei, 18, false, kPlainLabel},
    {ControlKind::EditboxEx, "编辑框EX2", 369265873, {592, 443, 96, 61}, "当前最高:95分，给自家宝宝也看看", nullptr, 0, false, {}},
    {ControlKind::LabelEx, "标签EX3", 369265872, {64, 104, 408, 32}, "当前最高:95分，给自家宝宝也看看！", "宋体", 18, false, kPlainLabel},
    {ControlKind::LabelEx, "标签EX1", 369265773, {0, 32, 536, 77}, "全网寻找：100分名字", kYahei, 45, true, LabelColours{0xFFFFFFFF, 0xFF000000}},
    {ControlKind::EditboxEx, "编辑框EX3", 369265702, {592, 387, 99, 55}, "全网寻找：100分名字", nullptr, 0, false, {}},
    {ControlKind::ButtonEx, "按钮EX1", 369265680, {592, 361, 99, 32}, "延时调整毫秒", kYahei, 16, false, {}, ButtonColours{std::nullopt, 0xFE000000}},
    {ControlKind::EditboxEx, "编辑框EX1", 369265679, {592, 321, 99, 40}, "600", kYahei, 18, true, {}},
    {ControlKind::EditboxEx, "编辑框1", 369252802, {120, 151, 232, 40}, "你的名字", kYahei, 24, true, {}},
    {ControlKind::ButtonEx, "按钮1", 369252803, {381, 151, 89, 41}, "在线查询", kYahei, 18, true, {}, kOrangeFace},
    {ControlKind::SuperListboxEx, "超级列表框EX1", 369176680, {1, 207, 575, 753}, nullptr, nullptr, 0, false, {}},
    {ControlKind::WindowEx, "窗口EX1", 369176154, {268, 164, 24, 24}, nullptr, nullptr, 0, false, {}},
};
// clang-format on

const ColumnRow kColumns[] = {
    {"名字", 180, {kYahei, 22, true}, {"Aa楷书拼音", 30, false}},
    {"性别", 70, {kYahei, 22, true}, {kYahei, 24, false}},
    {"评分", 90, {kYahei, 22, true}, {kYahei, 24, false}},
    {"等级", 220, {kYahei, 24, true}, {"义启粗楷体", 24, false}},
};

// The comment and colour that namescore-a gives each score.
const ScoreRow kScores[] = {
    {75, "及格，继续使用", kBlack}, {80, "中等，继续使用", kBlack}, {85, "良好，正常使用", kBlack},
    {90, "上等，正常使用", kBlack}, {95, "优秀，好名字", kRed},     {100, "很棒，非常不错", kRed},
    {101, "满分，相当不错", kRed},
};

// Binds the values of this build (black name, kScores, row height 53), so callers give just the
// name and gender. The score itself is drawn at random, so it is checked against the table and not
// against one number.
void ExpectDone(const RowView& row, const std::string& name, const std::string& gender) {
    testing_support::ExpectFinished(row, name, gender,
                                    {.nameColour = kBlack, .scores = kScores, .height = 53});
}

TEST(NamescoreA, StartsWithItsWindowAndFilledCommentLists) {
    AppHarness h(NamescoreA());
    QWidget* top = h.Window().Widget();
    EXPECT_EQ(top->windowTitle().toStdString(), "Morvane软件网");
    EXPECT_EQ(top->size(), QSize(695, 999));
    EXPECT_EQ(h.Content(kNameBox), "你的名字");
    EXPECT_EQ(h.Content(kDelayBox), "600");
    EXPECT_EQ(h.Caption(h.Number("标签EX1")), "全网寻找：100分名字");
    EXPECT_EQ(h.Caption(h.Number("标签EX3")), "当前最高:95分，给自家宝宝也看看！");
    EXPECT_EQ(h.Content(h.Number("编辑框EX2")), "当前最高:95分，给自家宝宝也看看");
    EXPECT_EQ(h.RowCount(), 0);

    // The order is that of kScores, from the lowest band to the highest. Each text contains a
    // full-width comma and must still arrive as one entry.
    const std::vector<std::string> texts{"及格，继续使用", "中等，继续使用", "良好，正常使用",
                                         "上等，正常使用", "优秀，好名字",   "很棒，非常不错",
                                         "满分，相当不错"};
    // The full-width comma is no separator.
    testing_support::ExpectCommentLists(h, texts);
}

TEST(NamescoreA, StartsWithEveryControlOfItsDefinition) {
    AppHarness h(NamescoreA());
    testing_support::ExpectWindow(h, "Morvane软件网", {695, 999}, kControls);
}

TEST(NamescoreA, TheListShowsItsHeaderRow40High) {
    AppHarness h(NamescoreA());
    // A fatal failure inside a helper only leaves the helper. This wrapper ends the test too,
    // before row 0 is read; that row comes from the helper, as no query is run here.
    ASSERT_NO_FATAL_FAILURE(testing_support::ExpectColumns(h, kColumns, 40));
    ExpectDone(h.Row(0), "张三", "男");
}

TEST(NamescoreA, TheExitCleanUpReleasesTheLists) {
    auto h = std::make_unique<AppHarness>(NamescoreA());
    // A reference to the program's own lists, so it shows the release below. The harness must stay
    // alive for as long as it is used.
    const auto& lists = h->App().CommentLists();
    ASSERT_FALSE(lists.empty());
    platform::RunExitRoutines();
    EXPECT_TRUE(lists.empty());
}

TEST(NamescoreA, ARowGoesThroughItsStatesReadingTheDelayAtEveryPause) {
    AppHarness h(NamescoreA());
    h.SetContent(kNameBox, "张三男");
    // The first pause runs from 0 to 100 ms. The box is changed to 250 at 50 ms, so the second
    // runs from 100 to 350 ms, and the look at 200 ms falls inside it.
    h.SetContent(kDelayBox, "100");
    RowView pending, waiting;
    h.At(50, [&] {
        pending = h.Row(0);
        h.SetContent(kDelayBox, "250"); // the second pause reads the box again
    });
    h.At(200, [&] { waiting = h.Row(0); });
    const qint64 elapsed = h.Query();

    EXPECT_EQ(pending.text, (std::array<std::string, 4>{"张三", "男", "查询中..", ""}));
    // All four cells are orange while the query runs, even the last one, which is still empty.
    EXPECT_EQ(pending.colour,
              (std::array<platform::Argb, 4>{kOrangeCell, kOrangeCell, kOrangeCell, kOrangeCell}));
    EXPECT_EQ(waiting.text, (std::array<std::string, 4>{"张三", "男", "…", "请稍后"}));
    EXPECT_EQ(waiting.colour, pending.colour);
    // 100 + 250. Had the delay been read only once, the total would be about 200 and this check
    // would fail.
    EXPECT_GE(elapsed, 350);
    EXPECT_LT(elapsed, 1000);
    ASSERT_EQ(h.RowCount(), 1);
    ExpectDone(h.Row(0), "张三", "男");
    EXPECT_EQ(h.Content(kNameBox), "") << "the name box is emptied after a query";
}

TEST(NamescoreA, NamesAndGenderMarks) {
    struct Case {
        const char* box;
        const char* name;
        const char* gender;
    };
    // The last character always comes off the name and becomes the gender only if it is 男 or 女: 张三
    // gives 张 with no gender. An emoji comes off whole although it takes two UTF-16 units, so 张三😀
    // gives 张三.
    const Case cases[] = {
        {"张三男", "张三", "男"},   {"李四女", "李四", "女"},
        {"张三", "张", ""},         {"张", "", ""},
        {"男", "", "男"},           {"", "", ""},
        {"你的名字", "你的名", ""}, {"张三a", "张三", ""},
        {"小😀男", "小😀", "男"},     {"张三😀", "张三", ""},
        {"a女", "a", "女"},
    };
    // One harness serves every case, so the rows pile up and can be counted at the end.
    AppHarness h(NamescoreA());
    h.SetContent(kDelayBox, "0");
    for (const Case& c : cases) {
        h.SetContent(kNameBox, c.box);
        h.Query();
        ExpectDone(h.Row(0), c.name, c.gender);
        EXPECT_EQ(h.Content(kNameBox), "");
    }
    // Every case adds a row, even the one with an empty name box.
    EXPECT_EQ(h.RowCount(), static_cast<int>(std::size(cases)));
    // The oldest row is at the bottom and was never touched again.
    EXPECT_EQ(h.Row(h.RowCount() - 1).text[0], "张三");
}

TEST(NamescoreA, TheUntouchedNameBoxGivesItsOwnText) {
    AppHarness h(NamescoreA());
    h.SetContent(kDelayBox, "0");
    h.Query();
    // The start text 你的名字 is treated like any other name: 字 comes off and no gender is set.
    ExpectDone(h.Row(0), "你的名", "");
}

TEST(NamescoreA, DelayBoxValues) {
    struct Case {
        const char* delay;
        int pauseMs; // each of the two pauses
    };
    // The leading number counts, after a blank if there is one, and full-width digits are read
    // like plain ones. Text without a number and negative values give no pause.
    const Case cases[] = {{"", 0}, {"abc", 0}, {"-5", 0}, {"60ms", 60}, {"６０", 60}, {" 40", 40}};
    AppHarness h(NamescoreA());
    for (const Case& c : cases) {
        h.SetContent(kDelayBox, c.delay);
        h.SetContent(kNameBox, "王五男");
        const qint64 elapsed = h.Query();
        // For "60ms" the query must take at least 120 ms and less than 620.
        EXPECT_GE(elapsed, 2 * c.pauseMs) << c.delay;
        EXPECT_LT(elapsed, 2 * c.pauseMs + 500) << c.delay;
        ExpectDone(h.Row(0), "王五", "男");
    }
}

TEST(NamescoreA, ScoresCoverTheRangeWithTheirBandsComments) {
    AppHarness h(NamescoreA());
    h.SetContent(kDelayBox, "0");
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i) {
        h.SetContent(kNameBox, "赵六女");
        h.Query();
        const RowView row = h.Row(0);
        ExpectDone(row, "赵六", "女");
        // stoi reads the leading digits and ignores what follows them. It throws if the cell does
        // not start with a number.
        ++seen[std::stoi(row.text[2])];
        // Stops at the first bad row, so one fault is not reported up to 400 times.
        if (HasFailure()) {
            return;
        }
    }
    // 400 draws from 31 values: every band is reached.
    EXPECT_GE(seen.begin()->first, 70);
    EXPECT_LE(seen.rbegin()->first, 100);
    // Asks for 25 of the 31 values, not all, because the draws are random. With even draws a given
    // value is missed about twice in a million runs, which leaves ample room.
    EXPECT_GE(seen.size(), 25u);
}

TEST(NamescoreA, BandEdgesWithTheirTolerance) {
    const auto& bands = NamescoreA().bands;
    // Each case pairs a score with the index of its band, or -1 for none. 74.99999995 is 5e-8
    // short of 75 and counts as band 1, while 99.5 lies too far from both 99 and 100 to belong to
    // either. 69.5 is below the lowest band.
    const BandCase cases[] = {
        {70, 0},          {74, 0},    {75, 1},    {79, 1},           {80, 2},
        {84, 2},          {85, 3},    {89, 3},    {90, 4},           {94, 4},
        {95, 5},          {99, 5},    {100, 6},   {74.99999995, 1}, // within 1e-7 of 75
        {89.99999995, 4}, // within the tolerance below 90 already counts as 90
        {89.9999998, 3},  // 2e-7 short of 90 does not
        {99.00000005, 5}, {99.5, -1}, {69.5, -1}, {100.00000005, 6},
    };
    testing_support::ExpectBandEdges(bands, cases);
}

TEST(NamescoreA, AQueryStartedDuringAPauseGetsItsOwnRowAndBothFinish) {
    AppHarness h(NamescoreA());
    // Returns the older row as it looked while the newer query was running; the finished rows are
    // read separately below.
    const RowView olderWhileNested = h.QueryWithAnotherInItsPause();
    ASSERT_EQ(h.RowCount(), 2);
    ExpectDone(h.Row(0), "李四", "女");
    ExpectDone(h.Row(1), "张三", "男");
    // While the newer query ran, the older row kept its own status.
    EXPECT_EQ(olderWhileNested.text[0], "张三");
    // This is the status text of the first pause, so the older query had not moved on while the
    // newer one ran.
    EXPECT_EQ(olderWhileNested.text[2], "查询中..");
}

TEST(NamescoreA, EveryCellIsVisibleToAccessibilityClients) {
    AppHarness h(NamescoreA());
    h.SetContent(kDelayBox, "0");
    h.SetContent(kNameBox, "张三男");
    h.Query();
    QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(h.Window().ControlWidget(kResultList));
    ASSERT_NE(list, nullptr);
    // Null if the list does not offer itself as a table, in which case there would be no cells to
    // ask for.
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 1);
    ASSERT_EQ(table->columnCount(), 4);
    const RowView row = h.Row(0);
    for (int c = 0; c < 4; ++c) {
        QAccessibleInterface* cell = table->cellAt(0, c);
        ASSERT_NE(cell, nullptr) << c;
        // Each cell's accessible name must equal the text shown in it, status and score included.
        EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), row.text[c]) << c;
    }
    EXPECT_EQ(table->columnDescription(3).toStdString(), "等级");
}

TEST(NamescoreA, ClosingTheWindowDuringAPauseEndsTheQueryAtOnce) {
    AppHarness h(NamescoreA());
    h.SetContent(kNameBox, "张三男");
    // Two full pauses would take 10 seconds, so finishing within one second shows that closing cut
    // them short.
    h.SetContent(kDelayBox, "5000");
    h.At(50, [&] {
        h.SetContent(kNameBox, "李四女");
        h.Query(); // a nested query, also paused
    });
    // By 120 ms both queries are paused, one inside the other, so the close has to end both waits
    // before the outer Query can return.
    h.At(120, [&] { h.Window().Close(); });
    const qint64 elapsed = h.Query();
    EXPECT_LT(elapsed, 1000);
    EXPECT_FALSE(h.Window().IsOpen());
    // Nothing is read from or written to the closed window.
    EXPECT_EQ(h.RowCount(), 0);
    EXPECT_EQ(h.Content(kNameBox), "");
}

} // namespace

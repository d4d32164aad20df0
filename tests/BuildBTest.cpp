// namescore-b on its real window: the window with its header labels and pickers, the comment
// lists, and the query with its biased draw from 70 to 95.
#include "AppHarness.h"
#include "Random.h"
#include "WindowChecks.h"
#include "builds/Builds.h"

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

// Checks one build by running it through AppHarness and comparing what the window and result rows
// show with the tables below. ExpectDone ties the shared finished-row check to this build's
// scores, and the tests that read results pass their rows through it. The tests that open a window
// build their own harness, while the band-edge test reads the settings alone. The random generator
// is reached without a harness, so its state carries over from one test to the next, and the test
// that expects an exact score has to seed it first.
constexpr const char* kYahei = "微软雅黑";

// The first value is the background and the second the text, so this is near-white text on orange.
constexpr LabelColours kOrangeLabel{0xFFFF922B, 0xFFF8F9FA};
// No background, and the near-black text with alpha 0xFE that the definitions give.
constexpr LabelColours kPlainLabel{0x00000000, 0xFE000000};

// The definition's controls, in its order.
// clang-format off
const ControlRow kControls[] = {
    {ControlKind::LabelEx, "标签EX11", 369265952, {595, 928, 136, 32}, "标题字色", kYahei, 24, true, kOrangeLabel},
    {ControlKind::LabelEx, "标签EX10", 369265951, {592, 752, 136, 32}, "标题颜色", kYahei, 24, true, kOrangeLabel},
    {ControlKind::LabelEx, "标签EX9", 369265950, {592, 592, 136, 32}, "背景颜色", kYahei, 24, true, kOrangeLabel},
    {ControlKind::LabelEx, "标签EX4", 369265949, {592, 256, 136, 40}, "标题下面调", kYahei, 24, true, kOrangeLabel},
    {ControlKind::EditboxEx, "编辑框EX7", 369265927, {664, 392, 64, 32}, "等级", kYahei, 14, true, {}},
    {ControlKind::EditboxEx, "编辑框EX6", 369265926, {592, 392, 72, 32}, "评分", kYahei, 14, true, {}},
    {ControlKind::EditboxEx, "编辑框EX5", 369265925, {664, 360, 64, 32}, "性别", kYahei, 14, true, {}},
    {ControlKind::LabelEx, "标签EX8", 369265924, {376, 184, 200, 40}, "等级", kYahei, 24, true, kPlainLabel},
    {ControlKind::LabelEx, "标签EX7", 369265923, {264, 184, 112, 40}, "评分", kYahei, 24, true, kPlainLabel},
    {ControlKind::LabelEx, "标签EX6", 369265922, {176, 184, 88, 40}, "性别", kYahei, 24, true, kPlainLabel},
    {ControlKind::LabelEx, "标签EX5", 369265918, {8, 184, 168, 40}, "名字", kYahei, 24, true, kPlainLabel},
    {ControlKind::EditboxEx, "编辑框EX4", 369265912, {592, 360, 72, 32}, "名字", kYahei, 14, true, {}},
    {ControlKind::ColorPickEx, "选色板EX3", 369265905, {592, 784, 144, 144}, nullptr, nullptr, 0, false, {}},
    {ControlKind::ColorPickEx, "选色板EX2", 369265893, {592, 624, 144, 128}, nullptr, nullptr, 0, false, {}},
    {ControlKind::ColorPickEx, "选色板EX1", 369265892, {592, 456, 136, 136}, nullptr, nullptr, 0, false, {}},
    {ControlKind::ButtonEx, "按钮2", 369265885, {592, 136, 136, 41}, "清除内容", kYahei, 18, true, {}},
    {ControlKind::LabelEx, "标签EX2", 369265879, {592, 40, 136, 80}, "温馨提示：名字后面要加男或者加女", kYahei, 18, true, kOrangeLabel},
    {ControlKind::EditboxEx, "编辑框EX2", 369265873, {592, 323, 136, 37}, "当前最高:95分，给自家宝宝也看看", nullptr, 0, false, {}},
    {ControlKind::LabelEx, "标签EX3", 369265872, {64, 104, 408, 32}, "当前最高:95分，给自家宝宝也看看！", "宋体", 18, false, kPlainLabel},
    {ControlKind::LabelEx, "标签EX1", 369265773, {0, 32, 536, 77}, "全网寻找：100分名字", kYahei, 45, true, LabelColours{0x00000000, 0xFF000000}},
    {ControlKind::EditboxEx, "编辑框EX3", 369265702, {592, 299, 136, 29}, "全网寻找：100分名字", nullptr, 0, false, {}},
    {ControlKind::ButtonEx, "按钮EX1", 369265680, {592, 225, 136, 32}, "延时调整毫秒", kYahei, 16, false, {}, ButtonColours{std::nullopt, 0xFE000000}},
    {ControlKind::EditboxEx, "编辑框EX1", 369265679, {592, 185, 136, 40}, "600", kYahei, 18, true, {}},
    {ControlKind::EditboxEx, "编辑框1", 369252802, {120, 138, 232, 40}, "你的名字", kYahei, 24, true, {}},
    {ControlKind::ButtonEx, "按钮1", 369252803, {381, 138, 89, 41}, "在线查询", kYahei, 18, true, {}},
    {ControlKind::SuperListboxEx, "超级列表框EX1", 369176680, {3, 224, 575, 736}, nullptr, nullptr, 0, false, {}},
    {ControlKind::WindowEx, "窗口EX1", 369176154, {268, 164, 24, 24}, nullptr, nullptr, 0, false, {}},
};
// clang-format on

const ColumnRow kColumns[] = {
    {"名字", 180, {kYahei, 22, true}, {"Aa楷书拼音", 30, false}},
    {"性别", 70, {kYahei, 22, true}, {kYahei, 24, false}},
    {"评分", 90, {kYahei, 22, true}, {kYahei, 24, false}},
    {"等级", 220, {kYahei, 24, true}, {"义启粗楷体", 24, false}},
};

// The comment and colour that namescore-b gives each score it can show.
const ScoreRow kScores[] = {
    {75, "及格，继续用", kBlack}, {80, "中等，继续用", kBlack}, {85, "良好，正常用", kBlack},
    {90, "上等，正常用", kBlack}, {95, "优秀，好名字", kRed},   {96, "很棒，非常不错", kRed},
};

// A finished row: name and gender black, a score from 70 to 95 (the biased draw never passes
// 95) with "分", its band's comment and colour, 45 high. Returns the score, or -1 when the
// score cell holds none.
int ExpectDone(const RowView& row, const std::string& name, const std::string& gender) {
    // The numbers in kScores are exclusive upper limits: a score of 74 takes the row marked 75,
    // while 75 itself takes the row marked 80. The table stops at 96 because the highest score
    // expected here is 95, so the comment for 100 appears in the list test and not here.
    return testing_support::ExpectFinished(
        row, name, gender, {.nameColour = kBlack, .scores = kScores, .height = 45, .highest = 95});
}

TEST(NamescoreB, StartsWithItsWindowAndEveryControl) {
    AppHarness h(NamescoreB());
    testing_support::ExpectWindow(h, "Morvane软件网", {733, 986}, kControls);
}

TEST(NamescoreB, TheListHidesItsHeaderRowUnderTheHeaderLabels) {
    AppHarness h(NamescoreB());
    // Hidden, the header row still carries the titles.
    ASSERT_NO_FATAL_FAILURE(testing_support::ExpectColumns(h, kColumns, std::nullopt));
    // The header labels stand right above the list, where its header row would be.
    const QRect listPlace = h.Window().ControlWidget(kResultList)->geometry();
    // The labels are found by name and then by number, because ControlWidget takes a number.
    for (const char* name : {"标签EX5", "标签EX6", "标签EX7", "标签EX8"}) {
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height. A
        // label at y 184 with height 40 has bottom 223, and adding 1 gives 224, the y of the list.
        EXPECT_EQ(h.Window().ControlWidget(h.Number(name))->geometry().bottom() + 1,
                  listPlace.top())
            << name;
    }
    // This test starts no query itself, so the row for 张三 is the one ExpectColumns leaves behind.
    // The fatal-failure guard above keeps this line from reading a row that may not be there.
    ExpectDone(h.Row(0), "张三", "男");
}

TEST(NamescoreB, EveryCommentListHoldsItsWholeText) {
    AppHarness h(NamescoreB());
    // Seven texts for the seven bands, in band order. The last belongs to a score of 100, which
    // the query tests never expect, so this is where its text is checked.
    const std::vector<std::string> texts{"及格，继续用",  "中等，继续用", "良好，正常用",
                                         "上等，正常用",  "优秀，好名字", "很棒，非常不错",
                                         "满分，相当不错"};
    // The full-width comma is no separator.
    testing_support::ExpectCommentLists(h, texts);
}

// A fresh run: the generator in its starting state, which the start-up leaves alone.
TEST(NamescoreB, TheFirstQueryOfARunShows93ThroughTheSevenBandStates) {
    // Seeding comes before the harness is built, since earlier tests in the same process may have
    // moved the generator on. The state check after start-up then proves that the query begins
    // from exactly this seed.
    platform::ProgramGenerator().Seed(1);
    AppHarness h(NamescoreB());
    EXPECT_EQ(platform::ProgramGenerator().State(), 1u) << "nothing seeds or draws at start-up";

    h.SetContent(kNameBox, "王五女");
    h.SetContent(kDelayBox, "100");
    RowView pending, waiting;
    // Both snapshots are scheduled before Query, which returns only when the query has ended. With
    // pauses of 100 ms, 50 falls inside the first and 150 inside the second.
    h.At(50, [&] { pending = h.Row(0); });
    h.At(150, [&] { waiting = h.Row(0); });
    const qint64 elapsed = h.Query();

    EXPECT_EQ(pending.text, (std::array<std::string, 4>{"王五", "女", "查询中..", ""}));
    EXPECT_EQ(pending.colour, (std::array<platform::Argb, 4>{kOrange, kOrange, kOrange, kOrange}));
    EXPECT_EQ(pending.height, 45);
    EXPECT_EQ(waiting.text, (std::array<std::string, 4>{"王五", "女", "…", "请稍后"}));
    EXPECT_EQ(waiting.colour, pending.colour);
    // Two pauses of 100 ms give the lower bound of 200. The upper bound is loose so that a slow
    // machine does not fail the test.
    EXPECT_GE(elapsed, 200);
    EXPECT_LT(elapsed, 1000);

    ASSERT_EQ(h.RowCount(), 1);
    const RowView row = h.Row(0);
    // The exact score holds only for this seed and this number of draws; one more draw before the
    // score is taken would change it. 93 lies below 95 and not below 90, hence the red comment
    // checked next.
    EXPECT_EQ(row.text[2], "93分");
    EXPECT_EQ(row.text[3], "优秀，好名字");
    EXPECT_EQ(row.colour[2], kRed);
    EXPECT_EQ(row.colour[3], kRed);
    ExpectDone(row, "王五", "女");
    EXPECT_EQ(h.Content(kNameBox), "") << "the name box is emptied after a query";
}

TEST(NamescoreB, ThousandsOfQueriesStayAtOrBelow95WithOneInTenFrom70To75) {
    AppHarness h(NamescoreB());
    h.SetContent(kDelayBox, "0");
    constexpr int kQueries = 3000;
    std::map<int, int> seen;
    for (int i = 0; i < kQueries; ++i) {
        // The name has to be set again in each round because a query empties the box.
        h.SetContent(kNameBox, "赵六男");
        h.Query();
        ASSERT_EQ(h.RowCount(), 1);
        const int score = ExpectDone(h.Row(0), "赵六", "男");
        ++seen[score];
        // ExpectDone can record a failure without ending the test, so the loop stops here instead
        // of repeating the same failure thousands of times.
        if (HasFailure()) {
            return;
        }
        // Keep the list short; the clear button is this build's own.
        h.Click(h.Number("按钮2"));
    }
    // Reading seen[score] adds a zero for a score that never came up, so a gap is reported by the
    // expectation.
    for (int score = 70; score <= 95; ++score) {
        EXPECT_GT(seen[score], 0) << "never drawn: " << score;
    }
    int low = 0;
    for (int score = 70; score <= 75; ++score) {
        low += seen[score];
    }
    // One in ten on average; the bound is wide enough never to fail by chance.
    EXPECT_GT(low, kQueries * 5 / 100) << low;
    // With 3000 queries about 300 low scores are expected, and the limits work out at 150 and 510.
    // Multiplying before dividing keeps the integer arithmetic exact.
    EXPECT_LT(low, kQueries * 17 / 100) << low;
}

TEST(NamescoreB, BandEdgesWithTheirTolerance) {
    const auto& bands = NamescoreB().bands;
    ASSERT_EQ(bands.size(), 7u);
    // Each case pairs a value with the index of the band that holds it, or -1 for none.
    // 74.99999995 is 5e-8 short of 75 and already counts as band 1, while 94.9999998 is 2e-7 short
    // of 95 and stays in band 4. 99.5 has no band, because the sixth ends at 99 and the seventh
    // starts at 100.
    const BandCase cases[] = {
        {70, 0},          {74, 0},          {75, 1},    {79, 1},          {80, 2},
        {84, 2},          {85, 3},          {89, 3},    {90, 4},          {94, 4},
        {95, 5},          {99, 5},          {100, 6},   {74.99999995, 1}, {94.9999998, 4},
        {94.99999995, 5}, {99.00000005, 5}, {99.5, -1}, {69.5, -1},       {100.00000005, 6},
        {69.99999995, 0},
    };
    testing_support::ExpectBandEdges(bands, cases);
}

TEST(NamescoreB, AQueryStartedDuringAPauseLeavesBothRowsComplete) {
    AppHarness h(NamescoreB());
    const RowView olderWhileNested = h.QueryWithAnotherInItsPause();
    // New rows go in at the top, so the query started second is row 0 and the one it interrupted
    // is row 1.
    ASSERT_EQ(h.RowCount(), 2);
    ExpectDone(h.Row(0), "李四", "女");
    ExpectDone(h.Row(1), "张三", "男");
    // This snapshot was taken while the newer query ran, so it shows that the nested query wrote
    // nothing into the older row.
    EXPECT_EQ(olderWhileNested.text, (std::array<std::string, 4>{"张三", "男", "查询中..", ""}));
    EXPECT_EQ(olderWhileNested.colour[2], kOrange);
    EXPECT_EQ(h.Content(kNameBox), "");
}

} // namespace

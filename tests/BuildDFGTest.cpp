// namescore-d, namescore-f and namescore-g on their real windows: the windows and lists, the
// comment lists, and the five-band query coloured from the picker 选色板EX2.
#include "AppHarness.h"
#include "BuildNames.h"
#include "WindowChecks.h"
#include "builds/Builds.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <span>

namespace {

using namespace namescore;
using platform::ControlKind;
using testing_support::AppHarness;
using testing_support::BandCase;
using testing_support::ColumnRow;
using testing_support::ControlRow;
using testing_support::kPickedColour;
using testing_support::LabelColours;
using testing_support::RowView;
using testing_support::ScoreRow;

constexpr const char* kYahei = "微软雅黑";
constexpr std::int32_t kPickerNumber = 369265756; // 选色板EX2 in all three builds

// clang-format off
const ControlRow kControlsD[] = {
    {ControlKind::LabelEx, "标签EX3", 369265786, {8, 216, 528, 40}, "格式：名字+性别（张三男）", kYahei, 22, true, LabelColours{0xFFFF922B, 0xFFF8F9FA}},
    {ControlKind::EditboxEx, "编辑框EX4", 369265785, {544, 552, 144, 56}, "格式：名字+性别（张三男）", nullptr, 0, false, {}},
    {ControlKind::LabelEx, "标签EX2", 369265774, {8, 120, 536, 40}, "当前最高：100分，给自家宝宝也看看！", kYahei, 16, false, LabelColours{0x00000000, 0xFE000000}},
    {ControlKind::LabelEx, "标签EX1", 369265773, {8, 56, 536, 64}, "全网寻找：100分名字", kYahei, 45, true, LabelColours{0x00000000, 0xFFFF922B}},
    {ControlKind::ColorPickEx, "选色板EX2", 369265756, {544, 224, 136, 144}, nullptr, nullptr, 0, false, {}},
    {ControlKind::EditboxEx, "编辑框EX3", 369265702, {544, 495, 144, 56}, "当前最高：100分，给自家宝宝也看看！", nullptr, 0, false, {}},
    {ControlKind::EditboxEx, "编辑框EX2", 369265692, {544, 456, 144, 40}, "全网寻找：100分名字", nullptr, 0, false, {}},
    {ControlKind::ButtonEx, "按钮EX1", 369265680, {544, 424, 144, 32}, "延时调整毫秒", kYahei, 16, false, {}},
    {ControlKind::EditboxEx, "编辑框EX1", 369265679, {544, 384, 144, 40}, "600", kYahei, 18, true, {}},
    {ControlKind::EditboxEx, "编辑框1", 369252802, {112, 167, 232, 40}, "你的名字", kYahei, 24, true, {}},
    {ControlKind::ButtonEx, "按钮1", 369252803, {373, 167, 89, 38}, "在线查询", kYahei, 18, true, {}},
    {ControlKind::SuperListboxEx, "超级列表框EX1", 369176680, {8, 256, 527, 728}, nullptr, nullptr, 0, false, {}},
    {ControlKind::WindowEx, "窗口EX1", 369176154, {268, 164, 24, 24}, nullptr, nullptr, 0, false, {}},
};

// The side panel sits at x 579 here and at 544 in the other two builds, because this list is
// wider: it ends at 8 + 560 = 568. The panel's right edge, 579 + 144 = 723, stays inside the 733
// of the window's width in kBuilds, so the three figures have to change together.
const ControlRow kControlsF[] = {
    {ControlKind::ButtonEx, "按钮EX2", 369265794, {579, 321, 144, 32}, "字体颜色调整", kYahei, 16, false, {}},
    {ControlKind::LabelEx, "标签EX1", 369265773, {23, 45, 536, 64}, "全网寻找：100分名字", kYahei, 45, true, LabelColours{0x00000000, 0xFFFF922B}},
    {ControlKind::ColorPickEx, "选色板EX2", 369265756, {579, 177, 136, 144}, nullptr, nullptr, 0, false, {}},
    {ControlKind::EditboxEx, "编辑框EX3", 369265702, {579, 425, 144, 33}, "全网寻找：100分名字", nullptr, 0, false, {}},
    {ControlKind::ButtonEx, "按钮EX1", 369265680, {579, 393, 144, 32}, "延时调整毫秒", kYahei, 16, false, {}},
    {ControlKind::EditboxEx, "编辑框EX1", 369265679, {579, 353, 144, 40}, "600", kYahei, 18, true, {}},
    {ControlKind::EditboxEx, "编辑框1", 369252802, {120, 119, 232, 40}, "你的名字", kYahei, 24, true, {}},
    {ControlKind::ButtonEx, "按钮1", 369252803, {381, 119, 89, 38}, "在线查询", kYahei, 18, true, {}},
    {ControlKind::SuperListboxEx, "超级列表框EX1", 369176680, {8, 175, 560, 728}, nullptr, nullptr, 0, false, {}},
    {ControlKind::WindowEx, "窗口EX1", 369176154, {268, 164, 24, 24}, nullptr, nullptr, 0, false, {}},
};

// namescore-f's window with the panel at x 544 and the list moved.
const ControlRow kControlsG[] = {
    {ControlKind::ButtonEx, "按钮EX2", 369265794, {544, 304, 144, 32}, "字体颜色调整", kYahei, 16, false, {}},
    {ControlKind::LabelEx, "标签EX1", 369265773, {23, 45, 536, 64}, "全网寻找：100分名字", kYahei, 45, true, LabelColours{0x00000000, 0xFFFF922B}},
    {ControlKind::ColorPickEx, "选色板EX2", 369265756, {544, 160, 136, 144}, nullptr, nullptr, 0, false, {}},
    {ControlKind::EditboxEx, "编辑框EX3", 369265702, {544, 408, 144, 33}, "全网寻找：100分名字", nullptr, 0, false, {}},
    {ControlKind::ButtonEx, "按钮EX1", 369265680, {544, 376, 144, 32}, "延时调整毫秒", kYahei, 16, false, {}},
    {ControlKind::EditboxEx, "编辑框EX1", 369265679, {544, 336, 144, 40}, "600", kYahei, 18, true, {}},
    {ControlKind::EditboxEx, "编辑框1", 369252802, {120, 119, 232, 40}, "你的名字", kYahei, 24, true, {}},
    {ControlKind::ButtonEx, "按钮1", 369252803, {381, 119, 89, 38}, "在线查询", kYahei, 18, true, {}},
    {ControlKind::SuperListboxEx, "超级列表框EX1", 369176680, {16, 159, 527, 728}, nullptr, nullptr, 0, false, {}},
    {ControlKind::WindowEx, "窗口EX1", 369176154, {268, 164, 24, 24}, nullptr, nullptr, 0, false, {}},
};
// clang-format on

const ColumnRow kColumnsD[] = {
    {"名字", 200, {kYahei, 22, true}, {"义启粗楷体拼音版", 40, false}},
    {"性别", 150, {kYahei, 22, true}, {"宋体", 30, true}},
    {"评分", 150, {kYahei, 22, true}, {"宋体", 30, true}},
};
// The widths add up to 180 + 70 + 70 + 230 = 550, which fits the list's 560 in kControlsF. The
// fourth column is what makes HasCommentColumn true.
const ColumnRow kColumnsF[] = {
    {"名字", 180, {kYahei, 22, true}, {"义启粗楷体拼音版", 36, false}},
    {"性别", 70, {kYahei, 22, true}, {"宋体", 28, true}},
    {"评分", 70, {kYahei, 22, true}, {"宋体", 28, true}},
    {"等级", 230, {kYahei, 24, true}, {"宋体", 28, true}},
};
// 120 + 80 + 100 + 200 = 500, the same total as namescore-d's three columns, in a list of the same
// width, 527.
const ColumnRow kColumnsG[] = {
    {"名字", 120, {kYahei, 22, true}, {"宋体", 24, true}},
    {"性别", 80, {kYahei, 22, true}, {"宋体", 24, true}},
    {"评分", 100, {kYahei, 22, true}, {"宋体", 24, true}},
    {"等级", 200, {kYahei, 24, true}, {"宋体", 24, true}},
};

// What one build is expected to show. The spans only point at the tables above, which have static
// storage, so GoogleTest can copy these rows freely; a span over a temporary array would dangle by
// the time a test runs.
struct PickerBuild {
    const char* program;
    // Kept as a function and called inside each test, so that filling kBuilds during static
    // initialisation does not already run the builds' own code.
    const BuildSettings& (*settings)();
    QSize size;
    std::span<const ControlRow> controls;
    std::span<const ColumnRow> columns;
    std::optional<int> headerHeight; // empty: hidden
    const char* suffix;
    // Compared with every row that ExpectDone or ExpectPending looks at, whether its query is
    // still running or finished.
    int rowHeight;
    bool nameBoxBound; // 编辑框1's change runs OnNameEditChanged
};

// The number of columns decides more than the header check: with three of them, namescore-d's rows
// are expected to have an empty fourth cell and no comment colour.
const PickerBuild kBuilds[] = {
    {"namescore-d", &NamescoreD, {709, 999}, kControlsD, kColumnsD, std::nullopt, "分", 70, true},
    {"namescore-f", &NamescoreF, {733, 999}, kControlsF, kColumnsF, 40, "", 60, false},
    {"namescore-g", &NamescoreG, {709, 999}, kControlsG, kColumnsG, 40, "", 38, false},
};

// The comment of a score's band; below 90 its score and comment take the picker's colour.
const ScoreRow kScores[] = {
    {80, "中等，继续使用", kPickedColour}, {90, "良好，继续使用", kPickedColour},
    {96, "优秀，非常不错", kRed},          {100, "很棒，名字很好", kRed},
    {101, "满分，完美名字", kRed},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// PickerBuild. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const PickerBuild& build, std::ostream* out) {
    *out << build.program;
}

// The fixture keeps no state between tests: each one builds its own AppHarness from the
// parameter's settings, so picks, delays and rows do not leak from one test into another.
class PickerBuildTest : public ::testing::TestWithParam<PickerBuild> {
protected:
    const PickerBuild& B() const { return GetParam(); }
    // Derived from the expected columns, not from the running window, so a window that loses its
    // fourth column fails the tests instead of quietly relaxing them.
    bool HasCommentColumn() const { return B().columns.size() == 4; }

    // The result is null both when no control has this number and when the control is of another
    // class, since qobject_cast returns null in either case.
    static platform::ColorPickEx* Picker(AppHarness& h) {
        return qobject_cast<platform::ColorPickEx*>(h.Window().ControlWidget(kPickerNumber));
    }
    // Picks a colour as the operator would and returns the colour the picker now holds.
    static platform::Argb Pick(AppHarness& h, platform::Argb colour) {
        platform::ColorPickEx* picker = Picker(h);
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // by hand and 0 is returned in place of a colour.
        if (picker == nullptr) {
            ADD_FAILURE() << "no colour picker 选色板EX2";
            return 0;
        }
        picker->SetColour(colour);
        // Read back instead of returning the argument: the tests then expect what a query can
        // actually read from the picker, even if the picker adjusts the colour it is given.
        return picker->Colour();
    }

    // A finished row: name and gender in `nameColour`, the score with the build's suffix, its
    // band's comment (where the list has a column for it) in `lowColour` below 90, red above.
    // Returns the score.
    int ExpectDone(const RowView& row, const std::string& name, const std::string& gender,
                   platform::Argb nameColour, platform::Argb lowColour) const {
        // The two colours are separate because they are read at different moments: the name and
        // gender are written when the query starts, the score and comment when it ends. `picked`
        // stands in for kPickedColour in kScores, so a score of 85 is expected in lowColour, while
        // 97 is expected in red and ignores it.
        return testing_support::ExpectFinished(row, name, gender,
                                               {.nameColour = nameColour,
                                                .scores = kScores,
                                                .picked = lowColour,
                                                .suffix = B().suffix,
                                                .height = B().rowHeight,
                                                .commentShown = HasCommentColumn()});
    }

    // A row still pending: name and gender, the two status cells, all in `colour`.
    void ExpectPending(const RowView& row, const std::string& name, const std::string& gender,
                       const std::string& score, const std::string& comment,
                       platform::Argb colour) const {
        EXPECT_EQ(row.text[0], name);
        EXPECT_EQ(row.text[1], gender);
        EXPECT_EQ(row.text[2], score);
        // The fourth cell is read in every build. Where the list has no such column it must come
        // back empty, whatever status the caller passed.
        EXPECT_EQ(row.text[3], HasCommentColumn() ? comment : "");
        EXPECT_EQ(row.colour[0], colour);
        EXPECT_EQ(row.colour[1], colour);
        EXPECT_EQ(row.colour[2], colour);
        // An absent cell has no colour worth comparing, so this check is skipped for three
        // columns, while the text check above still runs.
        if (HasCommentColumn()) {
            EXPECT_EQ(row.colour[3], colour);
        }
        EXPECT_EQ(row.height, B().rowHeight);
    }
};

TEST_P(PickerBuildTest, StartsWithItsWindowAndEveryControl) {
    AppHarness h(B().settings());
    testing_support::ExpectWindow(h, "Morvane软件", B().size, B().controls);
    // The picker that the query reads starts opaque; its first colour is the kit's.
    ASSERT_NE(Picker(h), nullptr);
    // The top byte of an Argb is its alpha, so shifting by 24 leaves 0xFF for an opaque colour.
    // The red, green and blue parts are left unchecked.
    EXPECT_EQ(Picker(h)->Colour() >> 24, 0xFFu);
}

TEST_P(PickerBuildTest, TheListHasItsColumnsAndHeaderRow) {
    AppHarness h(B().settings());
    // A failed ASSERT inside the helper would only return from the helper; the wrapper ends this
    // test too, before a row is read. The list starts empty, as the row counts in the later tests
    // show, so the row checked next is one that this call has left there.
    ASSERT_NO_FATAL_FAILURE(testing_support::ExpectColumns(h, B().columns, B().headerHeight));
    // namescore-d's query writes its comment into a fourth column that the list lacks: nothing
    // of it shows, and the row is complete all the same.
    ExpectDone(h.Row(0), "张三", "男", Picker(h)->Colour(), Picker(h)->Colour());
}

TEST_P(PickerBuildTest, EveryCommentListHoldsItsWholeText) {
    AppHarness h(B().settings());
    const std::vector<std::string> texts{"中等，继续使用", "良好，继续使用", "优秀，非常不错",
                                         "很棒，名字很好", "满分，完美名字"};
    testing_support::ExpectCommentLists(h, texts);
}

TEST_P(PickerBuildTest, BandEdges) {
    const auto& bands = B().settings().bands;
    // Fatal, because the cases below name bands by index and a shorter list would make those
    // indexes meaningless.
    ASSERT_EQ(bands.size(), 5u);
    const BandCase cases[] = {
        {70, 0},          {79, 0},           {80, 1},     {89, 1},          {90, 2},
        {95, 2},          {96, 3},           {99, 3},     {100, 4},         {79.99999995, 1},
        {89.9999998, 1},  {95.99999995, 3},  {69.5, -1},  {69.99999995, 0}, {99.5, 3},
        {99.99999995, 4}, {100.00000005, 4}, {100.5, -1},
    };
    testing_support::ExpectBandEdges(bands, cases);
}

TEST_P(PickerBuildTest, ARowGoesThroughItsThreePausesInThePickerColour) {
    AppHarness h(B().settings());
    const platform::Argb p1 = Pick(h, 0xFF2B8A3E);
    h.SetContent(kNameBox, "张三男");
    // Three pauses of 150 ms run from 0 to 150, 150 to 300 and 300 to 450. The probes at 75, 225
    // and 375 hit the middle of each, leaving 75 ms of slack on either side.
    h.SetContent(kDelayBox, "150");
    RowView first, second, third;
    h.At(75, [&] { first = h.Row(0); });
    h.At(225, [&] { second = h.Row(0); });
    h.At(375, [&] { third = h.Row(0); });
    // The probes have to be scheduled before this call, because it returns only when the query is
    // over; they run while the query is pausing.
    const qint64 elapsed = h.Query();

    ExpectPending(first, "张三", "男", "查询中..", "", p1);
    ExpectPending(second, "张三", "男", "查询中..", "请稍后", p1);
    ExpectPending(third, "张三", "男", "完成", "请稍后", p1);
    // The lower bound is exact, 3 × 150, and shows that no pause was skipped. The upper one is
    // loose to allow for a slow machine.
    EXPECT_GE(elapsed, 450);
    EXPECT_LT(elapsed, 1500);
    ASSERT_EQ(h.RowCount(), 1);
    ExpectDone(h.Row(0), "张三", "男", p1, p1);
    EXPECT_EQ(h.Content(kNameBox), "") << "the name box is emptied after a query";
}

TEST_P(PickerBuildTest, ManyQueriesEachInTheColourPickedBeforeIt) {
    AppHarness h(B().settings());
    // Without a delay, 200 queries finish quickly; the pauses themselves are covered by the test
    // above.
    h.SetContent(kDelayBox, "0");
    struct Done {
        std::string name;
        std::string gender;
        RowView row;
    };
    std::vector<Done> done;
    std::set<int> bandsSeen;
    for (std::uint32_t i = 0; i < 200; ++i) {
        // Gives 200 different opaque colours: the multiplier is odd, so no two values of i below
        // 2^24 share the low 24 bits. For i = 0 the result is 0xFF102030, for i = 1 it is
        // 0xFF4B7DAF. If colours repeated, a row painted with an earlier pick could pass
        // unnoticed.
        const platform::Argb colour =
            Pick(h, 0xFF000000u | ((i * 0x3B5D7Fu + 0x102030u) & 0xFFFFFFu));
        // The first query finds the box as the program starts, "你的名字"; every third one
        // after it finds the box as the last query left it, empty.
        Done d{i == 0 ? "你的名" : "", "", {}};
        // i = 1 queries 赵六男, i = 2 queries 赵六女, and i = 3 leaves the box empty, which must still
        // give a finished row with no name or gender. In the very first query the last character,
        // 字, is cut from the name but is no gender, so that cell stays empty.
        if (i % 3 != 0) {
            d.name = "赵六";
            d.gender = i % 2 == 0 ? "女" : "男";
            h.SetContent(kNameBox, d.name + d.gender);
        }
        h.Query();
        EXPECT_EQ(h.Content(kNameBox), "");
        d.row = h.Row(0);
        const int score = ExpectDone(d.row, d.name, d.gender, colour, colour);
        // The same limits as kScores, each an exclusive upper bound: 79 counts as band 1, 80 as
        // band 2, and only 100 reaches band 5.
        bandsSeen.insert(score < 80 ? 1 : score < 90 ? 2 : score < 96 ? 3 : score < 100 ? 4 : 5);
        done.push_back(d);
        // Stops at the first bad row, so that one fault does not print up to 200 near-identical
        // failures.
        if (HasFailure()) {
            return;
        }
    }
    // 200 draws reach at least the four wide bands, so both colour rules were exercised.
    for (int band = 1; band <= 4; ++band) {
        // Band 5 is not required, because it holds the single score 100 and a run may well not
        // draw it.
        EXPECT_TRUE(bandsSeen.count(band)) << band;
    }
    // Later picks recoloured no older row.
    ASSERT_EQ(h.RowCount(), static_cast<int>(done.size()));
    for (std::size_t i = 0; i < done.size(); ++i) {
        // New rows go in at the top, so the order is reversed: of 200 rows, done[0] is now at
        // index 199 and done[199] at index 0.
        const RowView now = h.Row(h.RowCount() - 1 - static_cast<int>(i));
        EXPECT_EQ(now.text, done[i].row.text) << i;
        EXPECT_EQ(now.colour, done[i].row.colour) << i;
    }
}

TEST_P(PickerBuildTest, AColourPickedDuringAPauseReachesOnlyTheLaterWrites) {
    AppHarness h(B().settings());
    // Pauses long enough that each scheduled step lands mid-pause even on a loaded machine.
    h.SetContent(kDelayBox, "200");
    bool below90 = false;
    bool from90 = false;
    // The branch depends on the draw: query until both were seen.
    for (int i = 0; i < 40 && !(below90 && from90); ++i) {
        // Picked again on every pass, because the pass before left the picker at p2.
        const platform::Argb p1 = Pick(h, 0xFF1971C2);
        platform::Argb p2 = 0;
        RowView paused;
        h.SetContent(kNameBox, "李四女");
        // With 200 ms pauses the second runs from 200 to 400 and the third from 400 to 600, so 300
        // and 500 are their midpoints. Both steps capture locals of this pass by reference, which
        // holds only because the query outlasts them.
        h.At(300, [&] { p2 = Pick(h, 0xFFE8590C); }); // in the second pause
        h.At(500, [&] { paused = h.Row(0); });        // in the third
        h.Query();
        // With equal colours the checks below could not tell an early write from a late one.
        ASSERT_NE(p1, p2);
        // The picker already holds p2 at this point, yet the cells written before the next step
        // keep p1: a new pick does not repaint the row.
        ExpectPending(paused, "李四", "女", "完成", "请稍后", p1);
        const int score = ExpectDone(h.Row(0), "李四", "女", p1, p2);
        (score < 90 ? below90 : from90) = true;
        if (HasFailure()) {
            return;
        }
    }
    // A run in which one side of 90 was never drawn fails here instead of passing with half of the
    // rule untested.
    EXPECT_TRUE(below90);
    EXPECT_TRUE(from90);
}

TEST_P(PickerBuildTest, AQueryStartedDuringAPauseLeavesBothRowsComplete) {
    AppHarness h(B().settings());
    const platform::Argb outer = Pick(h, 0xFF5F3DC4);
    platform::Argb inner = 0;
    const RowView olderWhileNested =
        h.QueryWithAnotherInItsPause("100", [&] { inner = Pick(h, 0xFF2F9E44); });
    // The newer query inserts its row at index 0 and pushes the older one down to 1. The older
    // query must therefore find its row again after the pause; writing to index 0 would overwrite
    // the newer result.
    ASSERT_EQ(h.RowCount(), 2);
    // The older query wrote its result after the newer one ended, with the picker as it was then.
    ExpectDone(h.Row(0), "李四", "女", inner, inner);
    ExpectDone(h.Row(1), "张三", "男", outer, inner);
    ExpectPending(olderWhileNested, "张三", "男", "查询中..", "", outer);
    EXPECT_EQ(h.Content(kNameBox), "");
}

TEST_P(PickerBuildTest, TypingANameThenQuerying) {
    AppHarness h(B().settings());
    const auto& controls = h.App().Build().window.controls;
    const auto nameBox = std::find_if(controls.begin(), controls.end(),
                                      [](const auto& c) { return c.number == kNameBox; });
    // Fatal, since the next line dereferences the iterator.
    ASSERT_NE(nameBox, controls.end());
    EXPECT_EQ(nameBox->handler, B().nameBoxBound ? "OnNameEditChanged" : "");

    // The box starts with a sample text, which would otherwise stay in front of the typed
    // characters.
    h.SetContent(kNameBox, "");
    h.Type(kNameBox, "张三");
    h.Type(kNameBox, "男");
    EXPECT_EQ(h.Content(kNameBox), "张三男");
    h.SetContent(kDelayBox, "60");
    // Typing during a pause: the query still ends by emptying the box.
    h.At(30, [&] { h.Type(kNameBox, "王"); });
    h.Query();
    // Nothing was picked in this test, so the expected colour is whatever the picker started with.
    const platform::Argb colour = Picker(h)->Colour();
    // The 王 typed in the first pause does not reach the row: the query took its name from the box
    // before pausing.
    ExpectDone(h.Row(0), "张三", "男", colour, colour);
    EXPECT_EQ(h.Content(kNameBox), "");
}

// Test names may hold only letters, digits and underscores, so the hyphen in "namescore-d" rules
// out the full program name and the suffix is just "d".
INSTANTIATE_TEST_SUITE_P(Builds, PickerBuildTest, ::testing::ValuesIn(kBuilds),
                         [](const ::testing::TestParamInfo<PickerBuild>& param) {
                             return testing_support::BuildLetter(param.param.program);
                         });

} // namespace

// namescore-a on its real window: start-up, the query's states, names, delays and nesting.
#include "AppHarness.h"
#include "ScoreBands.h"
#include "builds/Builds.h"

#include <QAccessible>
#include <QAccessibleTableInterface>

#include <gtest/gtest.h>
#include <map>

namespace {

using namespace namescore;
using testing_support::AppHarness;
using testing_support::RowView;

constexpr platform::Argb kOrangeCell = 0xFFFF922B;

// The comment and colour that namescore-a gives each score.
std::pair<std::string, platform::Argb> Expected(int score) {
    if (score < 75)
        return {"及格，继续使用", kBlack};
    if (score < 80)
        return {"中等，继续使用", kBlack};
    if (score < 85)
        return {"良好，正常使用", kBlack};
    if (score < 90)
        return {"上等，正常使用", kBlack};
    if (score < 95)
        return {"优秀，好名字", kRed};
    if (score < 100)
        return {"很棒，非常不错", kRed};
    return {"满分，相当不错", kRed};
}

void ExpectDone(const RowView& row, const std::string& name, const std::string& gender) {
    EXPECT_EQ(row.text[0], name);
    EXPECT_EQ(row.text[1], gender);
    ASSERT_GE(row.text[2].size(), 3u);
    ASSERT_EQ(row.text[2].substr(row.text[2].size() - 3), "分") << row.text[2];
    const int score = std::stoi(row.text[2]);
    EXPECT_GE(score, 70);
    EXPECT_LE(score, 100);
    EXPECT_EQ(row.text[2], std::to_string(score) + "分");
    const auto [comment, colour] = Expected(score);
    EXPECT_EQ(row.text[3], comment) << score;
    EXPECT_EQ(row.colour[2], colour) << score;
    EXPECT_EQ(row.colour[3], colour) << score;
    EXPECT_EQ(row.colour[0], kBlack);
    EXPECT_EQ(row.colour[1], kBlack);
    EXPECT_EQ(row.height, 53);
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

    const std::vector<std::string> texts{"及格，继续使用", "中等，继续使用", "良好，正常使用",
                                         "上等，正常使用", "优秀，好名字",   "很棒，非常不错",
                                         "满分，相当不错"};
    const auto& lists = h.App().CommentLists();
    ASSERT_EQ(lists.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(lists[i].size(), 1u) << "the full-width comma is no separator";
        EXPECT_EQ(platform::TextToUtf8(lists[i][0]), texts[i]);
    }
}

TEST(NamescoreA, TheExitCleanUpReleasesTheLists) {
    auto h = std::make_unique<AppHarness>(NamescoreA());
    const auto& lists = h->App().CommentLists();
    ASSERT_FALSE(lists.empty());
    platform::RunExitRoutines();
    EXPECT_TRUE(lists.empty());
}

TEST(NamescoreA, ARowGoesThroughItsStatesReadingTheDelayAtEveryPause) {
    AppHarness h(NamescoreA());
    h.SetContent(kNameBox, "张三男");
    h.SetContent(kDelayBox, "100");
    RowView pending, waiting;
    h.At(50, [&] {
        pending = h.Row(0);
        h.SetContent(kDelayBox, "250"); // the second pause reads the box again
    });
    h.At(200, [&] { waiting = h.Row(0); });
    const qint64 elapsed = h.Query();

    EXPECT_EQ(pending.text, (std::array<std::string, 4>{"张三", "男", "查询中..", ""}));
    EXPECT_EQ(pending.colour,
              (std::array<platform::Argb, 4>{kOrangeCell, kOrangeCell, kOrangeCell, kOrangeCell}));
    EXPECT_EQ(waiting.text, (std::array<std::string, 4>{"张三", "男", "…", "请稍后"}));
    EXPECT_EQ(waiting.colour, pending.colour);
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
    const Case cases[] = {
        {"张三男", "张三", "男"},   {"李四女", "李四", "女"},
        {"张三", "张", ""},         {"张", "", ""},
        {"男", "", "男"},           {"", "", ""},
        {"你的名字", "你的名", ""}, {"张三a", "张三", ""},
        {"小😀男", "小😀", "男"},     {"张三😀", "张三", ""},
        {"a女", "a", "女"},
    };
    AppHarness h(NamescoreA());
    h.SetContent(kDelayBox, "0");
    for (const Case& c : cases) {
        h.SetContent(kNameBox, c.box);
        h.Query();
        ExpectDone(h.Row(0), c.name, c.gender);
        EXPECT_EQ(h.Content(kNameBox), "");
    }
    EXPECT_EQ(h.RowCount(), static_cast<int>(std::size(cases)));
    // The oldest row is at the bottom and was never touched again.
    EXPECT_EQ(h.Row(h.RowCount() - 1).text[0], "张三");
}

TEST(NamescoreA, TheUntouchedNameBoxGivesItsOwnText) {
    AppHarness h(NamescoreA());
    h.SetContent(kDelayBox, "0");
    h.Query();
    ExpectDone(h.Row(0), "你的名", "");
}

TEST(NamescoreA, DelayBoxValues) {
    struct Case {
        const char* delay;
        int pauseMs; // each of the two pauses
    };
    const Case cases[] = {{"", 0}, {"abc", 0}, {"-5", 0}, {"60ms", 60}, {"６０", 60}, {" 40", 40}};
    AppHarness h(NamescoreA());
    for (const Case& c : cases) {
        h.SetContent(kDelayBox, c.delay);
        h.SetContent(kNameBox, "王五男");
        const qint64 elapsed = h.Query();
        EXPECT_GE(elapsed, 2 * c.pauseMs) << c.delay;
        EXPECT_LT(elapsed, 2 * c.pauseMs + 150) << c.delay;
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
        ++seen[std::stoi(row.text[2])];
        if (HasFailure()) {
            return;
        }
    }
    // 400 draws from 31 values: every band is reached.
    EXPECT_GE(seen.begin()->first, 70);
    EXPECT_LE(seen.rbegin()->first, 100);
    EXPECT_GE(seen.size(), 25u);
}

TEST(NamescoreA, BandEdgesWithTheirTolerance) {
    const auto& bands = NamescoreA().bands;
    struct Case {
        double v;
        int band; // index into the band list
    };
    const Case cases[] = {
        {70, 0},          {74, 0},    {75, 1},    {79, 1},           {80, 2},
        {84, 2},          {85, 3},    {89, 3},    {90, 4},           {94, 4},
        {95, 5},          {99, 5},    {100, 6},   {74.99999995, 1}, // within 1e-7 of 75
        {89.99999995, 4}, // within the tolerance below 90 already counts as 90
        {89.9999998, 3},  // 2e-7 short of 90 does not
        {99.00000005, 5}, {99.5, -1}, {69.5, -1}, {100.00000005, 6},
    };
    for (const Case& c : cases) {
        int holds = -1;
        int count = 0;
        for (std::size_t b = 0; b < bands.size(); ++b) {
            if (BandHolds(bands[b], c.v)) {
                holds = static_cast<int>(b);
                ++count;
            }
        }
        EXPECT_EQ(holds, c.band) << c.v;
        EXPECT_LE(count, 1) << "bands overlap at " << c.v;
    }
}

TEST(NamescoreA, AQueryStartedDuringAPauseGetsItsOwnRowAndBothFinish) {
    AppHarness h(NamescoreA());
    h.SetContent(kNameBox, "张三男");
    h.SetContent(kDelayBox, "80");
    RowView olderWhileNested;
    h.At(40, [&] {
        h.SetContent(kNameBox, "李四女");
        h.At(100, [&] { olderWhileNested = h.Row(1); });
        h.Query();
    });
    h.Query();
    ASSERT_EQ(h.RowCount(), 2);
    ExpectDone(h.Row(0), "李四", "女");
    ExpectDone(h.Row(1), "张三", "男");
    // While the newer query ran, the older row kept its own status.
    EXPECT_EQ(olderWhileNested.text[0], "张三");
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
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 1);
    ASSERT_EQ(table->columnCount(), 4);
    const RowView row = h.Row(0);
    for (int c = 0; c < 4; ++c) {
        QAccessibleInterface* cell = table->cellAt(0, c);
        ASSERT_NE(cell, nullptr) << c;
        EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), row.text[c]) << c;
    }
    EXPECT_EQ(table->columnDescription(3).toStdString(), "等级");
}

TEST(NamescoreA, ClosingTheWindowDuringAPauseEndsTheQueryAtOnce) {
    AppHarness h(NamescoreA());
    h.SetContent(kNameBox, "张三男");
    h.SetContent(kDelayBox, "5000");
    h.At(50, [&] {
        h.SetContent(kNameBox, "李四女");
        h.Query(); // a nested query, also paused
    });
    h.At(120, [&] { h.Window().Close(); });
    const qint64 elapsed = h.Query();
    EXPECT_LT(elapsed, 1000);
    EXPECT_FALSE(h.Window().IsOpen());
    // Nothing is read from or written to the closed window.
    EXPECT_EQ(h.RowCount(), 0);
    EXPECT_EQ(h.Content(kNameBox), "");
}

} // namespace

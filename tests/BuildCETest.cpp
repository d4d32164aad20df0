// namescore-c and namescore-e on their real windows: the windows and lists, the comment lists,
// and the five-band query in its fixed colours with three pauses, the name box kept.
#include "AppHarness.h"
#include "BuildNames.h"
#include "WindowChecks.h"
#include "builds/Builds.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <span>

namespace {

using namespace namescore;
using platform::ControlKind;
using testing_support::AppHarness;
using testing_support::ButtonColours;
using testing_support::ColumnRow;
using testing_support::ControlRow;
using testing_support::LabelColours;
using testing_support::RowView;
using testing_support::ScoreRow;

constexpr const char* kYahei = "微软雅黑";

constexpr const char* kSubtitle = "当前最高：100分，给自家宝宝也看看！";
constexpr const char* kTitle = "全网寻找：100分名字";

// The controls that namescore-c and namescore-e share, in the definitions' order; the two
// banner labels, which differ, come from the build's own rows.
std::vector<ControlRow> Controls(const ControlRow& title, const ControlRow& subtitle) {
    // clang-format off
    return {
        {ControlKind::LabelEx, "标签EX3", 369265704, {544, 272, 144, 104}, "温馨提示：名字后面需要输入性别，男或者女", kYahei, 18, false, LabelColours{0x00000000, 0xFFFF922B}},
        {ControlKind::EditboxEx, "编辑框EX3", 369265702, {544, 496, 144, 56}, kSubtitle, nullptr, 0, false, {}},
        subtitle,
        title,
        {ControlKind::EditboxEx, "编辑框EX2", 369265692, {544, 456, 144, 40}, kTitle, nullptr, 0, false, {}},
        {ControlKind::ButtonEx, "按钮EX1", 369265680, {544, 424, 144, 32}, "延时调整毫秒", kYahei, 16, false, {}, ButtonColours{std::nullopt, 0xFE000000}},
        {ControlKind::EditboxEx, "编辑框EX1", 369265679, {544, 384, 144, 40}, "600", kYahei, 18, true, {}},
        {ControlKind::EditboxEx, "编辑框1", 369252802, {158, 143, 168, 40}, "你的名字", kYahei, 16, true, {}},
        {ControlKind::ButtonEx, "按钮1", 369252803, {333, 143, 89, 38}, "在线查询", kYahei, 18, true, {}},
        {ControlKind::SuperListboxEx, "超级列表框EX1", 369176680, {9, 192, 527, 800}, nullptr, nullptr, 0, false, {}},
        {ControlKind::WindowEx, "窗口EX1", 369176154, {268, 164, 24, 24}, nullptr, nullptr, 0, false, {}},
    };
    // clang-format on
}

// clang-format off
const std::vector<ControlRow> kControlsC = Controls(
    {ControlKind::LabelEx, "标签EX1", 369265694, {8, 40, 528, 72}, kTitle, kYahei, 40, true, LabelColours{0x00000000, 0xFFFF922B}},
    {ControlKind::LabelEx, "标签EX2", 369265695, {8, 112, 528, 24}, kSubtitle, kYahei, 18, false, LabelColours{0x00000000, 0xFF495057}});

// namescore-c's window with a smaller first banner and a narrower second one.
const std::vector<ControlRow> kControlsE = Controls(
    {ControlKind::LabelEx, "标签EX1", 369265694, {86, 52, 384, 56}, kTitle, kYahei, 32, true, LabelColours{0x00000000, 0xFFFF922B}},
    {ControlKind::LabelEx, "标签EX2", 369265695, {86, 112, 384, 24}, kSubtitle, kYahei, 18, false, LabelColours{0x00000000, 0xFF495057}});
// clang-format on

const ColumnRow kColumnsC[] = {
    {"名字", 150, {kYahei, 22, true}, {"义启粗楷体拼音版", 26, true}},
    {"性别", 80, {kYahei, 22, true}, {kYahei, 24, false}},
    {"评分", 80, {kYahei, 22, true}, {kYahei, 24, true}},
    {"等级", 200, {kYahei, 22, true}, {kYahei, 24, false}},
};
const ColumnRow kColumnsE[] = {
    {"名字", 150, {kYahei, 18, true}, {kYahei, 18, true}},
    {"性别", 80, {kYahei, 18, true}, {kYahei, 18, true}},
    {"评分", 80, {kYahei, 18, true}, {kYahei, 18, true}},
    {"等级", 200, {kYahei, 18, true}, {kYahei, 18, true}},
};

struct FiveBandBuild {
    const char* program;
    const BuildSettings& (*settings)();
    const std::vector<ControlRow>* controls;
    std::span<const ColumnRow> columns;
    int rowHeight;
};

const FiveBandBuild kBuilds[] = {
    {"namescore-c", &NamescoreC, &kControlsC, kColumnsC, 50},
    {"namescore-e", &NamescoreE, &kControlsE, kColumnsE, 40},
};

void PrintTo(const FiveBandBuild& build, std::ostream* out) {
    *out << build.program;
}

// The comment and colour of a score's band.
const ScoreRow kScores[] = {
    {80, "中等，继续使用", kDarkGrey}, {90, "良好，继续使用", kDarkGrey},
    {96, "优秀，非常不错", kRed},      {100, "很棒，名字很好", kRed},
    {101, "满分，完美名字", kRed},
};

class FiveBandBuildTest : public ::testing::TestWithParam<FiveBandBuild> {
protected:
    const FiveBandBuild& B() const { return GetParam(); }

    // A finished row: name and gender dark grey, the score with "分", its band's comment and
    // colour. Returns the score, or -1 when the score cell holds none.
    int ExpectDone(const RowView& row, const std::string& name, const std::string& gender) const {
        return testing_support::ExpectFinished(
            row, name, gender,
            {.nameColour = kDarkGrey, .scores = kScores, .height = B().rowHeight});
    }

    // A row still showing status texts: name and gender dark grey, the status cells orange.
    void ExpectPending(const RowView& row, const std::string& name, const std::string& gender,
                       const std::string& score, const std::string& comment) const {
        EXPECT_EQ(row.text, (std::array<std::string, 4>{name, gender, score, comment}));
        EXPECT_EQ(row.colour,
                  (std::array<platform::Argb, 4>{kDarkGrey, kDarkGrey, kOrange, kOrange}));
        EXPECT_EQ(row.height, B().rowHeight);
    }
};

TEST_P(FiveBandBuildTest, StartsWithItsWindowAndEveryControl) {
    AppHarness h(B().settings());
    testing_support::ExpectWindow(h, "Morvane软件", {709, 1024}, *B().controls);
}

TEST_P(FiveBandBuildTest, TheListShowsItsHeaderRow30High) {
    AppHarness h(B().settings());
    ASSERT_NO_FATAL_FAILURE(testing_support::ExpectColumns(h, B().columns, 30));
    ExpectDone(h.Row(0), "张三", "男");
}

TEST_P(FiveBandBuildTest, EveryCommentListHoldsItsWholeText) {
    AppHarness h(B().settings());
    const std::vector<std::string> texts{"中等，继续使用", "良好，继续使用", "优秀，非常不错",
                                         "很棒，名字很好", "满分，完美名字"};
    testing_support::ExpectCommentLists(h, texts);
}

// Every state of the row is seen as it appears; at each new state the delay box gets the
// length of the next pause, so each pause shows which value it read.
TEST_P(FiveBandBuildTest, ARowGoesThroughThreePausesReadingTheDelayBoxAtEach) {
    AppHarness h(B().settings());
    h.SetContent(kNameBox, "张三男");
    h.SetContent(kDelayBox, "100");
    const int pauses[] = {100, 300, 150};
    struct Seen {
        RowView row;
        qint64 at;
    };
    std::vector<Seen> states;
    QElapsedTimer clock;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (h.RowCount() != 1) {
            return;
        }
        const RowView row = h.Row(0);
        if (states.empty() || row.text != states.back().row.text) {
            if (states.size() + 1 < std::size(pauses)) {
                h.SetContent(kDelayBox, std::to_string(pauses[states.size() + 1]));
            }
            states.push_back({row, clock.elapsed()});
        }
    });
    clock.start();
    poll.start();
    h.Query();
    const qint64 end = clock.elapsed();
    poll.stop();

    ASSERT_EQ(states.size(), 3u);
    ExpectPending(states[0].row, "张三", "男", "查询中..", "");
    ExpectPending(states[1].row, "张三", "男", "查询中..", "请稍后");
    ExpectPending(states[2].row, "张三", "男", "完成", "请稍后");
    const qint64 measured[] = {states[1].at, states[2].at - states[1].at, end - states[2].at};
    for (std::size_t i = 0; i < std::size(pauses); ++i) {
        EXPECT_GE(measured[i], pauses[i] - 15) << "pause " << i + 1;
        EXPECT_LT(measured[i], pauses[i] + 120) << "pause " << i + 1;
    }

    ASSERT_EQ(h.RowCount(), 1);
    ExpectDone(h.Row(0), "张三", "男");
    EXPECT_EQ(h.Content(kNameBox), "张三男") << "the name box keeps what was typed";
}

TEST_P(FiveBandBuildTest, TheUntouchedNameBoxGivesItsOwnTextAndKeepsIt) {
    AppHarness h(B().settings());
    h.SetContent(kDelayBox, "0");
    h.Query();
    ExpectDone(h.Row(0), "你的名", "");
    EXPECT_EQ(h.Content(kNameBox), "你的名字");
    // Pressing again asks for the same name once more, in a new top row.
    h.Query();
    ASSERT_EQ(h.RowCount(), 2);
    ExpectDone(h.Row(0), "你的名", "");
    ExpectDone(h.Row(1), "你的名", "");
}

TEST_P(FiveBandBuildTest, BandEdgesWithTheirCommentsAndColours) {
    const auto& bands = B().settings().bands;
    ASSERT_EQ(bands.size(), 5u);
    struct Case {
        double v;
        const char* comment; // null: no band holds
        platform::Argb colour;
    };
    const Case cases[] = {
        {69.5, nullptr, 0},
        {69.99999995, "中等，继续使用", kDarkGrey}, // within 1e-7 of 70
        {70, "中等，继续使用", kDarkGrey},
        {79, "中等，继续使用", kDarkGrey},
        {79.9999998, "中等，继续使用", kDarkGrey}, // 2e-7 short of 80
        {79.99999995, "良好，继续使用", kDarkGrey},
        {80, "良好，继续使用", kDarkGrey},
        {89, "良好，继续使用", kDarkGrey},
        {89.99999995, "优秀，非常不错", kRed},
        {90, "优秀，非常不错", kRed},
        {95, "优秀，非常不错", kRed},
        {95.99999995, "很棒，名字很好", kRed},
        {96, "很棒，名字很好", kRed},
        {99, "很棒，名字很好", kRed},
        {99.5, "很棒，名字很好", kRed},
        {99.99999995, "满分，完美名字", kRed},
        {100, "满分，完美名字", kRed},
        {100.00000005, "满分，完美名字", kRed},
        {100.5, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        const int holding = testing_support::HoldingBand(bands, c.v);
        if (c.comment == nullptr) {
            EXPECT_EQ(holding, -1);
            continue;
        }
        ASSERT_GE(holding, 0) << "exactly one band";
        const ScoreBand& band = bands[static_cast<std::size_t>(holding)];
        EXPECT_EQ(band.comment, c.comment);
        EXPECT_EQ(band.colour.kind, ColourSource::Kind::Fixed);
        EXPECT_EQ(band.colour.fixed, c.colour);
    }
}

TEST_P(FiveBandBuildTest, ManyQueriesEachWithItsBandsCommentAndColour) {
    AppHarness h(B().settings());
    h.SetContent(kDelayBox, "0");
    h.SetContent(kNameBox, "赵六女");
    constexpr int kQueries = 500;
    std::vector<RowView> finished;
    std::set<std::string> comments;
    for (int i = 0; i < kQueries; ++i) {
        h.Query();
        finished.push_back(h.Row(0));
        ExpectDone(finished.back(), "赵六", "女");
        comments.insert(finished.back().text[3]);
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_EQ(comments.size(), 5u) << "every band was reached";
    EXPECT_EQ(h.Content(kNameBox), "赵六女");
    // Each row kept its result while the newer rows were added above it.
    ASSERT_EQ(h.RowCount(), kQueries);
    for (int i = 0; i < kQueries; ++i) {
        const RowView row = h.Row(kQueries - 1 - i);
        EXPECT_EQ(row.text, finished[static_cast<std::size_t>(i)].text) << i;
        EXPECT_EQ(row.colour, finished[static_cast<std::size_t>(i)].colour) << i;
    }
}

TEST_P(FiveBandBuildTest, AQueryStartedDuringAPauseLeavesBothRowsComplete) {
    AppHarness h(B().settings());
    const RowView olderWhileNested = h.QueryWithAnotherInItsPause();
    ASSERT_EQ(h.RowCount(), 2);
    ExpectDone(h.Row(0), "李四", "女");
    ExpectDone(h.Row(1), "张三", "男");
    // While the newer query ran, the older row kept its own first status.
    ExpectPending(olderWhileNested, "张三", "男", "查询中..", "");
    EXPECT_EQ(h.Content(kNameBox), "李四女");
}

INSTANTIATE_TEST_SUITE_P(FiveBandFixedColours, FiveBandBuildTest, ::testing::ValuesIn(kBuilds),
                         [](const ::testing::TestParamInfo<FiveBandBuild>& param) {
                             return testing_support::BuildLetter(param.param.program);
                         });

} // namespace

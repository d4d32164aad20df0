// The order in which a query writes the cells of its row, on the real list of each family: a
// text is "t" and a colour "c", followed by the column.
#include "AppHarness.h"
#include "BuildNames.h"
#include "builds/Builds.h"
#include "kit/ResultListModel.h"
#include "kit/SuperListboxEx.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace namescore;
using testing_support::AppHarness;

struct Case {
    const BuildSettings& build;
    std::vector<std::string> writes;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.build.programName;
}

// Seven bands: all four cells turn orange before "查询中.."; the result recolours name and
// gender. Five bands: name and gender take their colour, then "查询中..", then the score and
// comment cells theirs; the result leaves name and gender alone.
const std::vector<std::string> kSevenBand{"t1", "t0", "c0", "c1", "c2", "c3", "t2", "t3",
                                          "t2", "t2", "t3", "c2", "c3", "c1", "c0"};
const std::vector<std::string> kFiveBand{"t1", "t0", "c0", "c1", "t2", "c2", "c3",
                                         "t3", "t2", "t2", "t3", "c2", "c3"};
// namescore-d's list has no column 3, so those writes change nothing.
const std::vector<std::string> kFiveBandThreeColumns{"t1", "t0", "c0", "c1", "t2",
                                                     "c2", "t2", "t2", "c2"};
const Case kCases[] = {
    {NamescoreA(), kSevenBand}, {NamescoreB(), kSevenBand},
    {NamescoreC(), kFiveBand},  {NamescoreD(), kFiveBandThreeColumns},
    {NamescoreE(), kFiveBand},  {NamescoreF(), kFiveBand},
    {NamescoreG(), kFiveBand},
};

class QueryWrites : public ::testing::TestWithParam<Case> {};

TEST_P(QueryWrites, TheRowIsWrittenInItsFamilysOrder) {
    AppHarness h(GetParam().build);
    h.SetContent(kDelayBox, "0");
    h.SetContent(kNameBox, "张三男");
    std::vector<std::string> writes;
    platform::ResultListModel& model = h.List()->Model();
    QObject context;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &context,
                     [&](const QModelIndex& at, const QModelIndex&, const QList<int>& roles) {
                         const char kind = roles.contains(Qt::ForegroundRole) ? 'c' : 't';
                         writes.push_back(kind + std::to_string(at.column()));
                     });
    h.Query();
    EXPECT_EQ(writes, GetParam().writes);
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, QueryWrites, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return testing_support::BuildLetter(param.param.build);
                         });

} // namespace

// The query's draw without a window: a fixed generator state and a fixed seeding in, the row's
// texts out. Every expected value follows from the generator's formula by hand, so a change in
// the order or number of draws, or in when the name box is read, changes a result here.
#include "QueryDraw.h"

#include "BuildNames.h"
#include "builds/Builds.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace namescore;
using platform::TextFromUtf8;
using platform::TextToUtf8;

// The comment lists as the creation handler builds them: each band's text split at the build's
// separator.
std::vector<platform::TextList> ListsOf(const BuildSettings& build) {
    std::vector<platform::TextList> lists;
    for (const ScoreBand& band : build.bands) {
        lists.push_back(
            platform::SplitText(TextFromUtf8(band.comment), TextFromUtf8(build.commentSeparator)));
    }
    return lists;
}

// Runs the draw and records, in order, each read of the name box ("box@" and the generator's
// state then), the end of the mark ("mark") and the seeding ("seed").
struct Drawn {
    QueryRow row;
    std::vector<std::string> steps;
    std::uint32_t stateAfter = 0;
};

Drawn Draw(const BuildSettings& build, const std::vector<platform::TextList>& lists,
           std::uint32_t state, std::uint32_t seed, const std::string& nameBox) {
    platform::RandomGenerator generator;
    generator.Seed(state);
    Drawn drawn;
    platform::Text box = TextFromUtf8(nameBox);
    drawn.row =
        DrawQuery(build, lists, generator,
                  {.nameBox =
                       [&] {
                           drawn.steps.push_back("box@" + std::to_string(generator.State()));
                           return box;
                       },
                   .seed =
                       [&] {
                           drawn.steps.push_back("seed");
                           generator.Seed(seed);
                       },
                   .markRead = [&] { drawn.steps.push_back("mark"); }});
    drawn.stateAfter = generator.State();
    return drawn;
}

struct Case {
    const BuildSettings& build;
    std::uint32_t state; // the generator's state as the query starts
    std::uint32_t seed;  // what the seeding sets
    const char* nameBox;
    const char* name;
    const char* gender;
    const char* scoreText;
    const char* comment;       // the holding band's
    std::uint32_t stateAtRead; // at the first read of the name box
    std::uint32_t stateAfter;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.build.programName << " from " << c.state << " seeded " << c.seed;
}

// The uniform builds draw one number after the seeding: the state after is the seed's next. The
// biased build draws its 400 numbers before the name box is read and none after the seeding.
const Case kCases[] = {
    // namescore-b's first query of a run: the starting state gives 93, whatever the seeding.
    {NamescoreB(), 1, 777, "王五女", "王五", "女", "93分", "优秀，好名字", 2683434321u, 777},
    {NamescoreB(), 12345, 1, "张三男", "张三", "男", "91分", "优秀，好名字", 2743552905u, 1},
    {NamescoreB(), 15, 9, "李四", "李", "", "72分", "及格，继续用", 2761440991u, 9},
    {NamescoreB(), 53, 9, "", "", "", "95分", "很棒，非常不错", 2973173381u, 9},
    {NamescoreA(), 1, 99999, "张三男", "张三", "男", "100分", "满分，相当不错", 1, 4223747814u},
    {NamescoreA(), 8, 6, "你的名字", "你的名", "", "97分", "很棒，非常不错", 8, 3815089},
    {NamescoreC(), 1, 12345, "李四女", "李四", "女", "90分", "优秀，非常不错", 1, 2644521496u},
    {NamescoreC(), 3, 10, "张三a", "张三", "", "79分", "中等，继续使用", 3, 4671141},
    {NamescoreD(), 1, 42, "男", "", "男", "90分", "优秀，非常不错", 1, 11519557},
    {NamescoreE(), 1, 2024, "张三男", "张三", "男", "84分", "良好，继续使用", 1, 435693323},
    {NamescoreF(), 1, 0xDEADBEEF, "赵六男", "赵六", "男", "86", "良好，继续使用", 1, 3349274102u},
    {NamescoreG(), 5, 99999, "赵六女", "赵六", "女", "100", "满分，完美名字", 5, 4223747814u},
};

class QueryDrawCase : public ::testing::TestWithParam<Case> {};

TEST_P(QueryDrawCase, GivesTheRowTextsInTheOrderOfDraws) {
    const Case& c = GetParam();
    const Drawn drawn = Draw(c.build, ListsOf(c.build), c.state, c.seed, c.nameBox);
    const std::string atRead = "box@" + std::to_string(c.stateAtRead);
    const std::string atSecondRead =
        "box@" + std::to_string(c.build.draw == ScoreDraw::Biased ? c.seed : c.stateAfter);
    EXPECT_EQ(drawn.steps, (std::vector<std::string>{atRead, "mark", "seed", atSecondRead}));
    EXPECT_EQ(TextToUtf8(drawn.row.name), c.name);
    EXPECT_EQ(TextToUtf8(drawn.row.gender), c.gender);
    EXPECT_EQ(TextToUtf8(drawn.row.scoreText), c.scoreText);
    ASSERT_TRUE(drawn.row.band.has_value());
    ASSERT_EQ(drawn.row.comments.size(), c.build.bands.size());
    EXPECT_EQ(TextToUtf8(drawn.row.comments[*drawn.row.band]), c.comment);
    EXPECT_EQ(drawn.stateAfter, c.stateAfter);
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, QueryDrawCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return testing_support::BuildLetter(param.param.build) + "_" +
                                    std::to_string(param.index);
                         });

// With lists of more than one text the picks draw too: one per list, in band order, after the
// score. From the seed 2024 the score is 84 and the picks from lists of 2 to 8 texts are these.
TEST(QueryDraw, PicksOneCommentPerListInBandOrderAfterTheScore) {
    std::vector<platform::TextList> lists;
    for (int size = 2; size <= 8; ++size) {
        platform::TextList list;
        for (int i = 1; i <= size; ++i) {
            list.push_back(TextFromUtf8(std::to_string(size) + ":" + std::to_string(i)));
        }
        lists.push_back(list);
    }
    const Drawn drawn = Draw(NamescoreA(), lists, 1, 2024, "张三男");
    EXPECT_EQ(TextToUtf8(drawn.row.scoreText), "84分");
    std::vector<std::string> comments;
    for (const platform::Text& comment : drawn.row.comments) {
        comments.push_back(TextToUtf8(comment));
    }
    EXPECT_EQ(comments,
              (std::vector<std::string>{"2:1", "3:2", "4:1", "5:3", "6:3", "7:5", "8:2"}));
    EXPECT_EQ(drawn.stateAfter, 374955952u);
    EXPECT_EQ(drawn.row.band, 2u) << "84 is 良好";
}

} // namespace

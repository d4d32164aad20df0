// The typing sound as the programs play it, on SDL's dummy driver (the real decoder runs, no
// sound card needed), with "打字声.mp3" beside this test program.
#include "AppHarness.h"
#include "Sound.h"
#include "WaitPumpingMessages.h"
#include "builds/Builds.h"

#include <gtest/gtest.h>

namespace {

using namespace namescore;
using testing_support::AppHarness;

// What the player reported at one moment. Callbacks fill it while a query runs and the checks read
// it after the query returns; with the defaults, a callback that did not run shows as not playing.
struct Sample {
    bool playing = false;
    double position = -1;
};

Sample Now() {
    return {platform::Mp3IsPlaying(), platform::Mp3Position()};
}

class TypingSound : public ::testing::Test {
protected:
    // The player is shared by the whole test program, and TearDown also runs after a failed
    // ASSERT, so a sound left on does not carry over into the next test.
    void TearDown() override { platform::StopMp3(); }
};

TEST_F(TypingSound, TheFiveBandQueryPlaysThroughItsPausesAndStopsAtTheResult) {
    for (const BuildSettings* build : {&NamescoreC(), &NamescoreE()}) {
        AppHarness h(*build);
        h.SetContent(kDelayBox, "100");
        h.SetContent(kNameBox, "张三男");
        EXPECT_FALSE(platform::Mp3IsPlaying());
        const std::uint64_t opened = platform::Mp3FilesOpened();
        Sample first, second, third;
        // Query does not return until its pauses are over, so the callbacks are set beforehand. At
        // 100 ms a pause, 50, 150 and 250 ms each land in the middle of a different one.
        h.At(50, [&] { first = Now(); });
        h.At(150, [&] { second = Now(); });
        h.At(250, [&] { third = Now(); });
        h.Query();
        EXPECT_TRUE(first.playing) << build->programName;
        EXPECT_TRUE(second.playing);
        EXPECT_TRUE(third.playing);
        EXPECT_LT(first.position, 0.5) << "played from the start of the file";
        EXPECT_FALSE(platform::Mp3IsPlaying()) << "stopped once the result is written";
        EXPECT_EQ(platform::Mp3FilesOpened(), opened + 1);
        EXPECT_EQ(h.Content(kNameBox), "张三男") << "the name box is kept";
        const auto row = h.Row(0);
        EXPECT_NE(row.text[2], "完成");
        EXPECT_FALSE(row.text[3].empty());
    }
}

TEST_F(TypingSound, ANestedQueryRestartsTheSoundAndTheOuterOneFinishesInSilence) {
    AppHarness h(NamescoreC());
    h.SetContent(kDelayBox, "100");
    Sample nestedStart, afterNested;
    bool silentAfterNested = false;
    h.At(250, [&] { // inside the outer query's third pause
        // Counted from here, not from the outer query's start, so it lands in the nested query's
        // first pause.
        h.At(30, [&] { nestedStart = Now(); });
        h.Query();
        afterNested = Now();
        // The outer query's own pause is long over: it goes on with no sound.
        silentAfterNested = !platform::Mp3IsPlaying();
    });
    h.Query();
    EXPECT_TRUE(nestedStart.playing);
    // This sample comes about 280 ms into the outer query, so a sound that had simply played on
    // would be past 0.2.
    EXPECT_LT(nestedStart.position, 0.2) << "the nested query starts the file again";
    EXPECT_TRUE(silentAfterNested);
    EXPECT_FALSE(platform::Mp3IsPlaying());
    ASSERT_EQ(h.RowCount(), 2);
    EXPECT_NE(h.Row(1).text[3], "请稍后") << "the outer query still finished its own row";
}

TEST_F(TypingSound, InNamescoreDTypingStartsItAndTheQueryButtonStopsIt) {
    AppHarness h(NamescoreD());
    h.SetContent(kNameBox, "");
    // Stops whatever setting the content may have started, before the count is taken, so that only
    // the typing below is measured.
    platform::StopMp3();
    const std::uint64_t opened = platform::Mp3FilesOpened();
    h.Type(kNameBox, "张");
    EXPECT_TRUE(platform::Mp3IsPlaying());
    WaitPumpingMessages(300);
    const Sample looping = Now();
    EXPECT_TRUE(looping.playing) << "it goes on after the typing ends";
    h.Type(kNameBox, "三男");
    const Sample restarted = Now();
    EXPECT_TRUE(restarted.playing);
    EXPECT_LT(restarted.position, looping.position) << "each change starts the file again";
    // One opening per Type call, not per character: 三男 is two characters and adds one.
    EXPECT_EQ(platform::Mp3FilesOpened(), opened + 2);

    h.SetContent(kDelayBox, "80");
    Sample firstPause, afterTyping;
    h.At(40, [&] { firstPause = Now(); });
    h.At(120, [&] {
        h.Type(kNameBox, "李"); // typing during a pause starts it again
        afterTyping = Now();
    });
    h.Query();
    EXPECT_FALSE(firstPause.playing) << "the press silenced it before the first status";
    EXPECT_TRUE(afterTyping.playing);
    EXPECT_FALSE(platform::Mp3IsPlaying()) << "the end of the query stops it";
    // The box ends empty although 李 was typed during the query, while the row keeps 张三, taken from
    // the 张三男 that stood there at the press.
    EXPECT_EQ(h.Content(kNameBox), "");
    EXPECT_EQ(h.Row(0).text[0], "张三");
}

TEST_F(TypingSound, InNamescoreDANestedPressStopsItAndBothQueriesEndSilent) {
    AppHarness h(NamescoreD());
    h.SetContent(kDelayBox, "60");
    h.SetContent(kNameBox, "张三男");
    bool silentInNested = true;
    h.At(30, [&] {
        h.Type(kNameBox, "李四女");
        // Makes sure there is a sound for the nested press to stop. A failed ASSERT leaves only
        // this callback, so the nested query would be skipped and the row count below would fail
        // as well.
        ASSERT_TRUE(platform::Mp3IsPlaying());
        h.At(30, [&] { silentInNested = !platform::Mp3IsPlaying(); });
        h.Query();
    });
    h.Query();
    EXPECT_TRUE(silentInNested);
    EXPECT_FALSE(platform::Mp3IsPlaying());
    ASSERT_EQ(h.RowCount(), 2);
}

TEST_F(TypingSound, TheOtherProgramsNeverOpenASoundFile) {
    for (const BuildSettings* build :
         {&NamescoreA(), &NamescoreB(), &NamescoreF(), &NamescoreG()}) {
        AppHarness h(*build);
        const std::uint64_t opened = platform::Mp3FilesOpened();
        h.SetContent(kDelayBox, "20");
        h.Type(kNameBox, "张三男");
        h.Query();
        h.Type(kNameBox, "李四女");
        h.At(10, [&] { h.Query(); });
        h.Query();
        EXPECT_EQ(platform::Mp3FilesOpened(), opened) << build->programName;
        EXPECT_FALSE(platform::Mp3IsPlaying()) << build->programName;
        // One row from the first query, then two from the second, whose callback starts another
        // inside it.
        EXPECT_EQ(h.RowCount(), 3);
    }
}

} // namespace

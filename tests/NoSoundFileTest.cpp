// The programs with a typing sound, run from a folder without "打字声.mp3": silent, and every
// query and keystroke behaves as with the file.
#include "AppHarness.h"
#include "Sound.h"
#include "builds/Builds.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using namespace namescore;
using testing_support::AppHarness;

TEST(NoSoundFile, QueriesAndTypingRunAsWithTheFileButSilently) {
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/打字声.mp3");
    ASSERT_FALSE(QFileInfo::exists(beside)) << "this test needs a folder without the sound";
    for (const BuildSettings* build : {&NamescoreC(), &NamescoreD(), &NamescoreE()}) {
        AppHarness h(*build);
        h.SetContent(kDelayBox, "40");
        h.SetContent(kNameBox, "");
        h.Type(kNameBox, "张三男");
        EXPECT_FALSE(platform::Mp3IsPlaying());
        bool silentInPause = false;
        h.At(20, [&] { silentInPause = !platform::Mp3IsPlaying(); });
        const qint64 elapsed = h.Query();
        EXPECT_TRUE(silentInPause) << build->programName;
        EXPECT_GE(elapsed, 120) << "three pauses of 40 ms, as with the sound";
        const auto row = h.Row(0);
        EXPECT_EQ(row.text[0], "张三");
        EXPECT_EQ(row.text[1], "男");
        EXPECT_FALSE(row.text[2].empty());
        EXPECT_NE(row.text[2], "完成");
    }
}

} // namespace

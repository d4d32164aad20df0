// Checks for the bad-input and fault tests that run on every build alike: what a finished row
// holds, read from the build's own settings rather than from a table per build, and the name
// and gender that the gender mark rule makes of what the name box held.
#pragma once

#include "AppHarness.h"
#include "BuildNames.h"
#include "ScoreBands.h"
#include "WindowChecks.h"
#include "builds/Builds.h"
#include "kit/SuperListboxEx.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace testing_support {

struct NameAndGender {
    QString name;
    QString gender;
};

// The mark is the box's last character, a surrogate pair being one character; it is the gender
// when it is 男 or 女, and the name is the rest either way. A box that ends inside a character
// (half a surrogate pair, where the box's length cut a paste) ends before it, as the platform's
// texts do.
inline NameAndGender SplitAtGenderMark(QString box) {
    if (!box.isEmpty() && box.back().isHighSurrogate()) {
        box.chop(1);
    }
    qsizetype markLength = box.isEmpty() ? 0 : 1;
    if (box.size() >= 2 && box.back().isLowSurrogate() && box[box.size() - 2].isHighSurrogate()) {
        markLength = 2;
    }
    const QString mark = box.right(markLength);
    const bool gender = mark == QStringLiteral("男") || mark == QStringLiteral("女");
    return {box.left(box.size() - markLength), gender ? mark : QString()};
}

inline platform::Argb ColourOf(AppHarness& h, const namescore::ColourSource& source) {
    if (source.kind == namescore::ColourSource::Kind::Picker) {
        return h.Window().PickerColour(h.App().Build().colourPicker);
    }
    return source.fixed;
}

// The row at `index` is finished: exactly `name` and `gender`, a score from 70 to 100 with the
// build's suffix, the comment of the band that holds it where the list has a column for it,
// and the colours and height that the build gives a finished row.
inline void ExpectComplete(AppHarness& h, int index, const QString& name, const QString& gender) {
    const namescore::BuildSettings& build = h.App().Build();
    platform::ResultListModel& model = h.List()->Model();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, model.rowCount());
    EXPECT_TRUE(model.Text(index, 0) == name)
        << "name cell of " << model.Text(index, 0).size() << " units, expected " << name.size();
    EXPECT_EQ(model.Text(index, 1).toStdString(), gender.toStdString());
    EXPECT_EQ(model.Height(index), build.rowHeight);

    const std::string scoreText = model.Text(index, 2).toStdString();
    const std::string digits = scoreText.substr(0, scoreText.size() - build.scoreSuffix.size());
    ASSERT_TRUE(scoreText.ends_with(build.scoreSuffix) && !digits.empty() &&
                digits.find_first_not_of("0123456789") == std::string::npos)
        << "no score in " << scoreText;
    const int score = std::stoi(digits);
    EXPECT_GE(score, 70);
    EXPECT_LE(score, 100);
    const int band = HoldingBand(build.bands, score);
    ASSERT_GE(band, 0) << "no band holds " << score;
    const namescore::ScoreBand* holding = &build.bands[static_cast<std::size_t>(band)];
    const platform::Argb colour = ColourOf(h, holding->colour);
    EXPECT_EQ(model.Colour(index, 2), colour) << score;
    if (model.columnCount() > 3) {
        EXPECT_EQ(model.Text(index, 3).toStdString(), holding->comment) << score;
        EXPECT_EQ(model.Colour(index, 3), colour) << score;
    }
    const platform::Argb nameColour = ColourOf(h, build.finalNameColour.value_or(build.nameColour));
    EXPECT_EQ(model.Colour(index, 0), nameColour);
    EXPECT_EQ(model.Colour(index, 1), nameColour);
}

} // namespace testing_support

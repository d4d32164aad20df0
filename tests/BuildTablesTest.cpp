// The builds' settings as data, without a window: derived builds change their base exactly where
// they mean to, and the shared lookup they use for it.
#include "BuildNames.h"
#include "ControlNumbers.h"
#include "builds/Builds.h"
#include "builds/Common.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace namescore;

struct Derived {
    const BuildSettings& build;
    const BuildSettings& base;
    std::set<std::int32_t> edited; // the controls whose definitions differ
};

void PrintTo(const Derived& d, std::ostream* out) {
    *out << d.build.programName << " from " << d.base.programName;
}

class DerivedBuild : public ::testing::TestWithParam<Derived> {};

// A control number that the derived build's file gets wrong leaves that control as its base's,
// and shows here.
TEST_P(DerivedBuild, DiffersFromItsBaseInExactlyTheControlsItEdits) {
    const Derived& d = GetParam();
    const auto& controls = d.build.window.controls;
    const auto& base = d.base.window.controls;
    ASSERT_EQ(controls.size(), base.size());
    std::set<std::int32_t> edited;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        ASSERT_EQ(controls[i].number, base[i].number) << "the controls keep their order";
        if (!(controls[i] == base[i])) {
            edited.insert(controls[i].number);
        }
    }
    EXPECT_EQ(edited, d.edited);
}

INSTANTIATE_TEST_SUITE_P(EAndG, DerivedBuild,
                         ::testing::Values(Derived{NamescoreE(),
                                                   NamescoreC(),
                                                   {kFiveBandTitleBanner, kFiveBandSubtitleBanner,
                                                    kResultList}},
                                           Derived{NamescoreG(),
                                                   NamescoreF(),
                                                   {kCellColourPicker, kPickerCaption, kDelayBox,
                                                    kDelayCaption, kBannerEdit3, kResultList}}),
                         [](const ::testing::TestParamInfo<Derived>& param) {
                             return testing_support::BuildLetter(param.param.build);
                         });

TEST(BuildTables, EditingAControlNumberTheWindowLacksChangesNothingAndSaysSo) {
    platform::WindowDef window = NamescoreC().window;
    EXPECT_FALSE(common::EditControl(window, 12345,
                                     [](platform::ControlDef& control) { control.place = {}; }));
    EXPECT_EQ(window.controls, NamescoreC().window.controls);
    EXPECT_TRUE(common::EditControl(window, kDelayBox,
                                    [](platform::ControlDef& control) { control.text = "0"; }));
    EXPECT_NE(window.controls, NamescoreC().window.controls);
}

} // namespace

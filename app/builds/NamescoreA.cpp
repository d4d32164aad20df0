// namescore-a: seven bands, a uniform draw from 70 to 100, a clear button.
#include "../ControlNumbers.h"
#include "Builds.h"
#include "Common.h"

namespace namescore {

using platform::ControlKind;

namespace {

// Describes one program as data: a window definition with its controls, and a settings object that
// says how a query behaves. NamescoreA() gets that object from Settings(), which takes the
// seven-band query as its base, puts this build's own values on it and stores the result of
// Window(). Controls and settings meet through control numbers and handler names, so both halves
// have to use the same ones.
platform::WindowDef Window() {
    using common::kYahei;
    // The column widths add up to 180 + 70 + 90 + 220 = 560, which fits the 575 wide result list
    // below.
    platform::ListDef list{
        {
            {"名字", 180, {kYahei, 22, true}, {"Aa楷书拼音", 30, false}},
            {"性别", 70, {kYahei, 22, true}, {kYahei, 24, false}},
            {"评分", 90, {kYahei, 22, true}, {kYahei, 24, false}},
            {"等级", 220, {kYahei, 24, true}, {"义启粗楷体", 24, false}},
        },
        true,
        40,
    };
    return {
        kMainWindow,
        "Morvane软件网",
        {50, 50, 695, 999},
        "OnMainWindowCreated",
        {
            common::ClearButton({592, 136, 89, 41}),
            {.kind = ControlKind::LabelEx,
             .name = "标签EX2",
             .number = kSevenBandTip,
             .place = {592, 184, 104, 136},
             .text = "温馨提示：名字后面要加男或者加女",
             .font = platform::FontDef{kYahei, 18, false},
             .background = 0x00000000,
             .textColour = 0xFE000000},
            common::PanelEdit("编辑框EX2", kSevenBandSubtitleEdit, {592, 443, 96, 61},
                              "当前最高:95分，给自家宝宝也看看", "OnSubtitleEditChanged"),
            common::SevenBandSubtitleBanner(),
            common::TitleBanner(kTitleBanner, {0, 32, 536, 77}, 45, 0xFFFFFFFF, kBlack),
            common::PanelEdit("编辑框EX3", kBannerEdit3, {592, 387, 99, 55}, "全网寻找：100分名字",
                              "OnTitleEditChanged"),
            common::DelayCaption({592, 361, 99, 32}),
            common::DelayBox({592, 321, 99, 40}),
            common::NameBox({120, 151, 232, 40}, 24),
            common::QueryButton({381, 151, 89, 41}),
            common::ResultList({1, 207, 575, 753}, list),
            common::WindowSkin(),
        },
    };
}

BuildSettings Settings() {
    BuildSettings b = common::SevenBandQuery({
        "及格，继续使用",
        "中等，继续使用",
        "良好，正常使用",
        "上等，正常使用",
        "优秀，好名字",
        "很棒，非常不错",
        "满分，相当不错",
    });
    b.programName = "namescore-a";
    b.window = Window();
    b.draw = ScoreDraw::Uniform;
    b.rowHeight = 53;
    // Handler, source edit box, target label. The handler text has to equal the one given to that
    // edit box in Window(): kBannerEdit3 carries OnTitleEditChanged there, so it is paired with
    // the title banner here.
    b.captionCopies = {
        {"OnTitleEditChanged", kBannerEdit3, kTitleBanner},
        {"OnSubtitleEditChanged", kSevenBandSubtitleEdit, kSevenBandSubtitleBanner},
    };
    return b;
}

} // namespace

const BuildSettings& NamescoreA() {
    // Built on the first call; later calls return the same object.
    static const BuildSettings build = Settings();
    return build;
}

} // namespace namescore

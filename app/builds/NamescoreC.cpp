// namescore-c: five bands in fixed colours, three status texts ending in "完成", the typing
// sound through every query, the name box kept as typed, rows 50 high. No clear button and no
// colour picker: rows only ever pile up. Here 编辑框EX2 feeds the first banner line and
// 编辑框EX3 the second.
#include "../ControlNumbers.h"
#include "Builds.h"
#include "Common.h"

namespace namescore {

using platform::ControlKind;

namespace {

platform::WindowDef Window() {
    using common::kYahei;
    platform::ListDef list{
        {
            {"名字", 150, {kYahei, 22, true}, {"义启粗楷体拼音版", 26, true}},
            {"性别", 80, {kYahei, 22, true}, {kYahei, 24, false}},
            {"评分", 80, {kYahei, 22, true}, {kYahei, 24, true}},
            {"等级", 200, {kYahei, 22, true}, {kYahei, 24, false}},
        },
        true,
        30,
    };
    return {
        kMainWindow,
        "Morvane软件",
        {50, 50, 709, 1024},
        "OnMainWindowCreated",
        {
            {.kind = ControlKind::LabelEx,
             .name = "标签EX3",
             .number = 369265704,
             .place = {544, 272, 144, 104},
             .text = "温馨提示：名字后面需要输入性别，男或者女",
             .font = platform::FontDef{kYahei, 18, false},
             .background = 0x00000000,
             .textColour = kOrange},
            common::PanelEdit("编辑框EX3", kBannerEdit3, {544, 496, 144, 56},
                              "当前最高：100分，给自家宝宝也看看！", "OnSubtitleEditChanged"),
            {.kind = ControlKind::LabelEx,
             .name = "标签EX2",
             .number = kFiveBandSubtitleBanner,
             .place = {8, 112, 528, 24},
             .text = "当前最高：100分，给自家宝宝也看看！",
             .font = platform::FontDef{kYahei, 18, false},
             .background = 0x00000000,
             .textColour = 0xFF495057},
            common::TitleBanner(kFiveBandTitleBanner, {8, 40, 528, 72}, 40, 0x00000000, kOrange),
            common::PanelEdit("编辑框EX2", kFiveBandTitleEdit, {544, 456, 144, 40},
                              "全网寻找：100分名字", "OnTitleEditChanged"),
            common::DelayCaption({544, 424, 144, 32}),
            common::DelayBox({544, 384, 144, 40}),
            common::NameBox({158, 143, 168, 40}, 16),
            common::QueryButton({333, 143, 89, 38}),
            common::ResultList({9, 192, 527, 800}, list),
            common::WindowSkin(),
        },
    };
}

BuildSettings Settings() {
    // Name and gender stay dark grey from the insertion on; the result does not touch them.
    BuildSettings b =
        common::FiveBandQuery(ColourSource::Fixed(kDarkGrey), ColourSource::Fixed(kOrange));
    b.programName = "namescore-c";
    b.window = Window();
    b.draw = ScoreDraw::Uniform;
    b.scoreSuffix = "分";
    b.rowHeight = 50;
    b.nameBox = NameBoxAfterQuery::Kept;
    b.sound = TypingSound::DuringQuery;
    b.captionCopies = {
        {"OnTitleEditChanged", kFiveBandTitleEdit, kFiveBandTitleBanner},
        {"OnSubtitleEditChanged", kBannerEdit3, kFiveBandSubtitleBanner},
    };
    return b;
}

} // namespace

const BuildSettings& NamescoreC() {
    static const BuildSettings build = Settings();
    return build;
}

} // namespace namescore

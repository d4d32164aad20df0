// namescore-f: five bands coloured from the picker 选色板EX2, one banner line, the score
// without "分", and a query that only ever stops the typing sound.
#include "../ControlNumbers.h"
#include "Builds.h"
#include "Common.h"

namespace namescore {

using platform::ControlKind;

namespace {

// Describes a five-band program coloured from a picker, and also serves as the base that
// NamescoreG() copies and adjusts. Window() lays out the controls and Settings() adds them to the
// picker-coloured query together with this build's own values. A change here reaches namescore-g
// too, unless that build sets the same value itself.
platform::WindowDef Window() {
    using common::kYahei;
    platform::ListDef list{
        {
            {"名字", 180, {kYahei, 22, true}, {"义启粗楷体拼音版", 36, false}},
            {"性别", 70, {kYahei, 22, true}, {"宋体", 28, true}},
            {"评分", 70, {kYahei, 22, true}, {"宋体", 28, true}},
            {"等级", 230, {kYahei, 24, true}, {"宋体", 28, true}},
        },
        true,
        40,
    };
    // The panel is stacked without gaps: picker 177 + 144 = 321, caption 321 + 32 = 353, delay box
    // 353 + 40 = 393, its caption 393 + 32 = 425. NamescoreG.cpp moves these controls but keeps
    // their heights, so a new height here upsets its stack as well.
    return {
        kMainWindow,
        "Morvane软件",
        {50, 50, 733, 999},
        "OnMainWindowCreated",
        {
            // The picker's caption; pressing it does nothing.
            {.kind = ControlKind::ButtonEx,
             .name = "按钮EX2",
             .number = kPickerCaption,
             .place = {579, 321, 144, 32},
             .text = "字体颜色调整",
             .font = platform::FontDef{kYahei, 16, false},
             .textColour = 0xFE000000},
            common::TitleBanner(kTitleBanner, {23, 45, 536, 64}, 45, 0x00000000, kOrange),
            common::LabelledBy(common::CellColourPicker({579, 177, 136, 144}), "按钮EX2"),
            common::PanelEdit("编辑框EX3", kBannerEdit3, {579, 425, 144, 33}, "全网寻找：100分名字",
                              "OnTitleEditChanged"),
            common::DelayCaption({579, 393, 144, 32}),
            common::DelayBox({579, 353, 144, 40}),
            common::NameBox({120, 119, 232, 40}, 24),
            common::QueryButton({381, 119, 89, 38}),
            common::ResultList({8, 175, 560, 728}, list),
            common::WindowSkin(),
        },
    };
}

BuildSettings Settings() {
    BuildSettings b = common::PickerColouredFiveBandQuery();
    b.programName = "namescore-f";
    b.window = Window();
    b.draw = ScoreDraw::Uniform;
    b.scoreSuffix = "";
    b.rowHeight = 60;
    b.sound = TypingSound::StopOnly;
    // One banner line needs one copy; the panel has no second caption edit box.
    b.captionCopies = {
        {"OnTitleEditChanged", kBannerEdit3, kTitleBanner},
    };
    return b;
}

} // namespace

const BuildSettings& NamescoreF() {
    // Being built on first use, the object is ready even when NamescoreG() asks for it while
    // building its own.
    static const BuildSettings build = Settings();
    return build;
}

} // namespace namescore

// namescore-d: five bands coloured from the picker 选色板EX2, a format label above a
// three-column list without header row, and the typing sound started by typing a name.
#include "../ControlNumbers.h"
#include "Builds.h"
#include "Common.h"

namespace namescore {

using platform::ControlKind;

namespace {

constexpr std::int32_t kSubtitleBanner = 369265774; // 标签EX2
constexpr std::int32_t kFormatLabel = 369265786;    // 标签EX3
constexpr std::int32_t kFormatEdit = 369265785;     // 编辑框EX4

platform::WindowDef Window() {
    using common::kYahei;
    // No comment column: what the query writes into column 3 has nowhere to show.
    platform::ListDef list{
        {
            {"名字", 200, {kYahei, 22, true}, {"义启粗楷体拼音版", 40, false}},
            {"性别", 150, {kYahei, 22, true}, {"宋体", 30, true}},
            {"评分", 150, {kYahei, 22, true}, {"宋体", 30, true}},
        },
        false,
        0,
    };
    return {
        kMainWindow,
        "Morvane软件",
        {50, 50, 709, 999},
        "OnMainWindowCreated",
        {
            {.kind = ControlKind::LabelEx,
             .name = "标签EX3",
             .number = kFormatLabel,
             .place = {8, 216, 528, 40},
             .text = "格式：名字+性别（张三男）",
             .font = platform::FontDef{kYahei, 22, true},
             .background = kOrange,
             .textColour = kNearWhite},
            common::PanelEdit("编辑框EX4", kFormatEdit, {544, 552, 144, 56},
                              "格式：名字+性别（张三男）", "OnFormatEditChanged"),
            {.kind = ControlKind::LabelEx,
             .name = "标签EX2",
             .number = kSubtitleBanner,
             .place = {8, 120, 536, 40},
             .text = "当前最高：100分，给自家宝宝也看看！",
             .font = platform::FontDef{kYahei, 16, false},
             .background = 0x00000000,
             .textColour = 0xFE000000},
            common::TitleBanner(kTitleBanner, {8, 56, 536, 64}, 45, 0x00000000, kOrange),
            // No caption stands with the picker; it is called after what it colours, the rows'
            // text.
            common::Named(common::CellColourPicker({544, 224, 136, 144}), "字体颜色"),
            common::PanelEdit("编辑框EX3", kBannerEdit3, {544, 495, 144, 56},
                              "当前最高：100分，给自家宝宝也看看！", "OnSubtitleEditChanged"),
            common::PanelEdit("编辑框EX2", kFiveBandTitleEdit, {544, 456, 144, 40},
                              "全网寻找：100分名字", "OnTitleEditChanged"),
            common::DelayCaption({544, 424, 144, 32}),
            common::DelayBox({544, 384, 144, 40}),
            common::NameBox({112, 167, 232, 40}, 24, "OnNameEditChanged"),
            common::QueryButton({373, 167, 89, 38}),
            common::ResultList({8, 256, 527, 728}, list),
            common::WindowSkin(),
        },
    };
}

BuildSettings Settings() {
    BuildSettings b = common::PickerColouredFiveBandQuery();
    b.programName = "namescore-d";
    b.window = Window();
    b.draw = ScoreDraw::Uniform;
    b.scoreSuffix = "分";
    b.rowHeight = 70;
    b.sound = TypingSound::WhileTyping;
    b.captionCopies = {
        {"OnTitleEditChanged", kFiveBandTitleEdit, kTitleBanner},
        {"OnSubtitleEditChanged", kBannerEdit3, kSubtitleBanner},
        {"OnFormatEditChanged", kFormatEdit, kFormatLabel},
    };
    return b;
}

} // namespace

// Built on first use and kept until exit, so the reference may be stored.
const BuildSettings& NamescoreD() {
    static const BuildSettings build = Settings();
    return build;
}

} // namespace namescore

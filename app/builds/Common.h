// Pieces that several builds' files share word for word.
#pragma once

#include "../BuildSettings.h"
#include "../ControlNumbers.h"

#include <array>

namespace namescore::common {

inline constexpr const char* kYahei = "微软雅黑";

// How a build derived from another edits its base's window: the control of that number, found
// by its number, is handed to `edit`. A number the window lacks edits nothing and gives false,
// so a slip shows as a difference in the builds' tests instead of stopping the program at
// start-up.
template <typename Edit>
bool EditControl(platform::WindowDef& window, std::int32_t number, Edit edit) {
    for (platform::ControlDef& control : window.controls) {
        if (control.number == number) {
            edit(control);
            return true;
        }
    }
    return false;
}

// The controls that every build has under the same name, number, text and look; only their
// places differ, and the name box's font size and binding.
inline platform::ControlDef DelayCaption(platform::Rect place) {
    return {.kind = platform::ControlKind::ButtonEx,
            .name = "按钮EX1",
            .number = kDelayCaption,
            .place = place,
            .text = "延时调整毫秒",
            .font = platform::FontDef{kYahei, 16, false},
            .textColour = 0xFE000000};
}

// The delay box is named after its caption 按钮EX1, directly under it.
inline platform::ControlDef DelayBox(platform::Rect place) {
    return {.kind = platform::ControlKind::EditboxEx,
            .name = "编辑框EX1",
            .number = kDelayBox,
            .place = place,
            .text = "600",
            .font = platform::FontDef{kYahei, 18, true},
            .labelledBy = "按钮EX1"};
}

// No caption stands with the name box; it is called after what it takes, as the list's first
// column is headed.
inline platform::ControlDef NameBox(platform::Rect place, int fontPixels,
                                    std::string handler = {}) {
    return {.kind = platform::ControlKind::EditboxEx,
            .name = "编辑框1",
            .number = kNameBox,
            .place = place,
            .text = "你的名字",
            .font = platform::FontDef{kYahei, fontPixels, true},
            .skin = platform::Skin::OwnBox,
            .handler = std::move(handler),
            .accessibleName = "名字+性别"};
}

// A control that shows no caption of its own, named for assistive tools after the caption of
// the control `caption`, or by a text of its own.
inline platform::ControlDef LabelledBy(platform::ControlDef control, std::string caption) {
    control.labelledBy = std::move(caption);
    return control;
}

inline platform::ControlDef Named(platform::ControlDef control, std::string name) {
    control.accessibleName = std::move(name);
    return control;
}

// The first banner line, 标签EX1: the big "全网寻找：100分名字" in bold 微软雅黑. The builds
// number, place, size and colour it their own way.
inline platform::ControlDef TitleBanner(std::int32_t number, platform::Rect place, int pixels,
                                        platform::Argb background, platform::Argb colour) {
    return {.kind = platform::ControlKind::LabelEx,
            .name = "标签EX1",
            .number = number,
            .place = place,
            .text = "全网寻找：100分名字",
            .font = platform::FontDef{kYahei, pixels, true},
            .background = background,
            .textColour = colour};
}

// The seven-band builds' clear button, 按钮2, orange like the query button.
inline platform::ControlDef ClearButton(platform::Rect place) {
    return {.kind = platform::ControlKind::ButtonEx,
            .name = "按钮2",
            .number = kClearButton,
            .place = place,
            .text = "清除内容",
            .font = platform::FontDef{kYahei, 18, true},
            .background = kOrange,
            .textColour = kNearWhite,
            .skin = platform::Skin::Face,
            .handler = "OnClearButtonClicked"};
}

// The seven-band builds' second banner line, 标签EX3, the same in both. It starts with a final
// "！" that its edit box does not hold.
inline platform::ControlDef SevenBandSubtitleBanner() {
    return {.kind = platform::ControlKind::LabelEx,
            .name = "标签EX3",
            .number = kSevenBandSubtitleBanner,
            .place = {64, 104, 408, 32},
            .text = "当前最高:95分，给自家宝宝也看看！",
            .font = platform::FontDef{"宋体", 18, false},
            .background = 0x00000000,
            .textColour = 0xFE000000};
}

// The picker whose colour the rows of the picker-coloured builds take. It has no event: the
// query reads its colour when it writes one.
inline platform::ControlDef CellColourPicker(platform::Rect place) {
    return {.kind = platform::ControlKind::ColorPickEx,
            .name = "选色板EX2",
            .number = kCellColourPicker,
            .place = place};
}

inline platform::ControlDef QueryButton(platform::Rect place) {
    return {.kind = platform::ControlKind::ButtonEx,
            .name = "按钮1",
            .number = kQueryButton,
            .place = place,
            .text = "在线查询",
            .font = platform::FontDef{kYahei, 18, true},
            .background = kOrange,
            .textColour = kNearWhite,
            .skin = platform::Skin::Face,
            .handler = "OnQueryButtonClicked"};
}

// A panel edit box in the kit's own font and look, bound by its change of content.
inline platform::ControlDef PanelEdit(std::string name, std::int32_t number, platform::Rect place,
                                      std::string text, std::string handler,
                                      std::optional<platform::FontDef> font = std::nullopt) {
    return {.kind = platform::ControlKind::EditboxEx,
            .name = std::move(name),
            .number = number,
            .place = place,
            .text = std::move(text),
            .font = std::move(font),
            .handler = std::move(handler)};
}

inline platform::ControlDef ResultList(platform::Rect place, platform::ListDef list) {
    return {.kind = platform::ControlKind::SuperListboxEx,
            .name = "超级列表框EX1",
            .number = kResultList,
            .place = place,
            .list = std::move(list),
            .accessibleName = "查询结果"};
}

inline platform::ControlDef WindowSkin() {
    return {.kind = platform::ControlKind::WindowEx,
            .name = "窗口EX1",
            .number = kWindowSkin,
            .place = {268, 164, 24, 24}};
}

// The seven-band builds' query, the same in both but for the comment texts, the draw, the row
// height and the panel: bands 及格 from 70, 中等 from 75, 良好 from 80, 上等 from 85 in black; 优秀
// from 90, 很棒 from 95 to 99 inclusive and 满分 at exactly 100 in red, each list holding one
// text (split at the half-width comma, which no text holds) and built in the order 及格, 良好,
// 优秀, 很棒, 中等, 上等, 满分. The row is orange until its result, all four cells coloured before
// "查询中.." goes into the score cell; then "请稍后" and "…", a pause after each; the result
// turns name and gender black, and the name box is emptied. No sound.
inline BuildSettings SevenBandQuery(const std::array<const char*, 7>& comments) {
    const ColourSource black = ColourSource::Fixed(kBlack);
    const ColourSource red = ColourSource::Fixed(kRed);
    BuildSettings b;
    b.bands = {
        {"及格", comments[0], 70, 75, BandUpper::Open, black},
        {"中等", comments[1], 75, 80, BandUpper::Open, black},
        {"良好", comments[2], 80, 85, BandUpper::Open, black},
        {"上等", comments[3], 85, 90, BandUpper::Open, black},
        {"优秀", comments[4], 90, 95, BandUpper::Open, red},
        {"很棒", comments[5], 95, 99, BandUpper::Closed, red},
        {"满分", comments[6], 100, 100, BandUpper::Exactly, red},
    };
    b.commentBuildOrder = {0, 2, 4, 5, 1, 3, 6};
    b.commentSeparator = "";
    b.scoreSuffix = "分";
    b.nameColour = ColourSource::Fixed(kOrange);
    b.pendingColour = ColourSource::Fixed(kOrange);
    b.pendingColours = PendingColours::BeforeFirstStatus;
    b.finalNameColour = black;
    b.statusStages = {{{2, "查询中.."}}, {{3, "请稍后"}, {2, "…"}}};
    b.nameBox = NameBoxAfterQuery::Emptied;
    b.sound = TypingSound::None;
    return b;
}

// The five-band builds' query: bands 中等 from 70, 良好 from 80, 优秀 from 90, 很棒 from 96 and
// 满分 at exactly 100, each list holding one text (split at "\r\n", which no text holds) and
// built in band order; "查询中..", "请稍后" and "完成", a pause after each. Name and gender take
// `cellColour` from the insertion on and keep it; the score and comment cells are `pending`
// after "查询中..", then `cellColour` below 90 and red from 90.
inline BuildSettings FiveBandQuery(ColourSource cellColour, ColourSource pending) {
    const ColourSource red = ColourSource::Fixed(kRed);
    BuildSettings b;
    b.bands = {
        {"中等", "中等，继续使用", 70, 80, BandUpper::Open, cellColour},
        {"良好", "良好，继续使用", 80, 90, BandUpper::Open, cellColour},
        {"优秀", "优秀，非常不错", 90, 96, BandUpper::Open, red},
        {"很棒", "很棒，名字很好", 96, 100, BandUpper::Open, red},
        {"满分", "满分，完美名字", 100, 100, BandUpper::Exactly, red},
    };
    b.commentBuildOrder = {0, 1, 2, 3, 4};
    b.commentSeparator = "\r\n";
    b.nameColour = cellColour;
    b.pendingColour = pending;
    b.pendingColours = PendingColours::AfterFirstStatus;
    b.finalNameColour = std::nullopt;
    b.statusStages = {{{2, "查询中.."}}, {{3, "请稍后"}}, {{2, "完成"}}};
    return b;
}

// The five-band query of the builds whose cells take the colour of the picker 选色板EX2, read
// afresh at every write; the name box is emptied.
inline BuildSettings PickerColouredFiveBandQuery() {
    BuildSettings b = FiveBandQuery(ColourSource::Picker(), ColourSource::Picker());
    b.colourPicker = kCellColourPicker;
    b.nameBox = NameBoxAfterQuery::Emptied;
    return b;
}

} // namespace namescore::common

// namescore-b: seven bands with their own texts, a biased draw that never passes 95, rows 45
// high, a clear button, and a panel that dresses the display: four header labels standing in
// for the list's hidden header row, each with its edit box, and three colour pickers (list
// background, header background, header text).
#include "../ControlNumbers.h"
#include "Builds.h"
#include "Common.h"

namespace namescore {

using platform::ControlKind;

namespace {

// Describes a program whose panel can restyle its own display, as a window definition plus the
// settings that wire it up. Small helpers build the repeated kinds of control, Window() places
// them, and Settings() ties them together by number: caption copies lead from edit boxes to
// labels, and a colour panel names the pickers and the labels they concern. The constants here
// serve both halves, so a control and the settings that refer to it cannot drift apart.
constexpr std::int32_t kNameHeader = 369265918;       // 标签EX5
constexpr std::int32_t kGenderHeader = 369265922;     // 标签EX6
constexpr std::int32_t kScoreHeader = 369265923;      // 标签EX7
constexpr std::int32_t kGradeHeader = 369265924;      // 标签EX8
constexpr std::int32_t kNameHeaderEdit = 369265912;   // 编辑框EX4
constexpr std::int32_t kGenderHeaderEdit = 369265925; // 编辑框EX5
constexpr std::int32_t kScoreHeaderEdit = 369265926;  // 编辑框EX6
constexpr std::int32_t kGradeHeaderEdit = 369265927;  // 编辑框EX7
// Each picker number is used twice, on the control in Window() and in the colour panel in
// Settings().
constexpr std::int32_t kBackgroundPicker = 369265892; // 选色板EX1
constexpr std::int32_t kHeaderPicker = 369265893;     // 选色板EX2
constexpr std::int32_t kHeaderTextPicker = 369265905; // 选色板EX3

// Serves both the 24 pixel captions and the 18 pixel tip, hence the size parameter. The name
// matters beyond display: the pickers refer to three of these labels by name.
platform::ControlDef OrangeLabel(const char* name, std::int32_t number, platform::Rect place,
                                 const char* text, int pixels) {
    // Designated initialisers must follow the order in which the members are declared, so a new
    // field has to go in at its declared place. Members left out keep their defaults.
    return {.kind = ControlKind::LabelEx,
            .name = name,
            .number = number,
            .place = place,
            .text = text,
            .font = platform::FontDef{common::kYahei, pixels, true},
            .background = kOrange,
            .textColour = kNearWhite};
}

// The handler passed here must also appear in the caption copies in Settings(), together with the
// same edit box number. Background and text colour are left unset, unlike in the label helpers.
platform::ControlDef HeaderEdit(const char* name, std::int32_t number, platform::Rect place,
                                const char* text, const char* handler) {
    return {.kind = ControlKind::EditboxEx,
            .name = name,
            .number = number,
            .place = place,
            .text = text,
            .font = platform::FontDef{common::kYahei, 14, true},
            .handler = handler};
}

// The text is only the starting one. Window() gives each label the same text as its edit box, so
// the two agree before anything is typed.
platform::ControlDef HeaderLabel(const char* name, std::int32_t number, platform::Rect place,
                                 const char* text) {
    return {.kind = ControlKind::LabelEx,
            .name = name,
            .number = number,
            .place = place,
            .text = text,
            .font = platform::FontDef{common::kYahei, 24, true},
            .background = 0x00000000,
            .textColour = 0xFE000000};
}

// A picker is named after the orange caption under it.
platform::ControlDef Picker(const char* name, std::int32_t number, platform::Rect place,
                            const char* handler, const char* caption) {
    // The link to the caption is a control name, not a number: renaming a caption label means
    // changing the picker's argument too.
    return {.kind = ControlKind::ColorPickEx,
            .name = name,
            .number = number,
            .place = place,
            .handler = handler,
            .labelledBy = caption};
}

platform::WindowDef Window() {
    using common::kYahei;
    // The header row stays hidden: 标签EX5 to 标签EX8 stand above the list in its place. It
    // still carries the column titles.
    platform::ListDef list{
        {
            {"名字", 180, {kYahei, 22, true}, {"Aa楷书拼音", 30, false}},
            {"性别", 70, {kYahei, 22, true}, {kYahei, 24, false}},
            {"评分", 90, {kYahei, 22, true}, {kYahei, 24, false}},
            {"等级", 220, {kYahei, 24, true}, {"义启粗楷体", 24, false}},
        },
        false,
        0,
    };
    // The positions are worked out by hand. The header labels join edge to edge (8 + 168 = 176,
    // 176 + 88 = 264, 264 + 112 = 376) and end at 184 + 40 = 224, the top of the list. Each picker
    // ends where its caption starts, as with 456 + 136 = 592 for the background. Changing one size
    // therefore means moving its neighbours.
    return {
        kMainWindow,
        "Morvane软件网",
        {50, 50, 733, 986},
        "OnMainWindowCreated",
        {
            OrangeLabel("标签EX11", 369265952, {595, 928, 136, 32}, "标题字色", 24),
            OrangeLabel("标签EX10", 369265951, {592, 752, 136, 32}, "标题颜色", 24),
            OrangeLabel("标签EX9", 369265950, {592, 592, 136, 32}, "背景颜色", 24),
            OrangeLabel("标签EX4", 369265949, {592, 256, 136, 40}, "标题下面调", 24),
            HeaderEdit("编辑框EX7", kGradeHeaderEdit, {664, 392, 64, 32}, "等级",
                       "OnGradeHeaderEditChanged"),
            HeaderEdit("编辑框EX6", kScoreHeaderEdit, {592, 392, 72, 32}, "评分",
                       "OnScoreHeaderEditChanged"),
            HeaderEdit("编辑框EX5", kGenderHeaderEdit, {664, 360, 64, 32}, "性别",
                       "OnGenderHeaderEditChanged"),
            HeaderLabel("标签EX8", kGradeHeader, {376, 184, 200, 40}, "等级"),
            HeaderLabel("标签EX7", kScoreHeader, {264, 184, 112, 40}, "评分"),
            HeaderLabel("标签EX6", kGenderHeader, {176, 184, 88, 40}, "性别"),
            HeaderLabel("标签EX5", kNameHeader, {8, 184, 168, 40}, "名字"),
            HeaderEdit("编辑框EX4", kNameHeaderEdit, {592, 360, 72, 32}, "名字",
                       "OnNameHeaderEditChanged"),
            Picker("选色板EX3", kHeaderTextPicker, {592, 784, 144, 144}, "OnHeaderTextColourPicked",
                   "标签EX11"),
            Picker("选色板EX2", kHeaderPicker, {592, 624, 144, 128}, "OnHeaderColourPicked",
                   "标签EX10"),
            Picker("选色板EX1", kBackgroundPicker, {592, 456, 136, 136}, "OnBackgroundColourPicked",
                   "标签EX9"),
            common::ClearButton({592, 136, 136, 41}),
            OrangeLabel("标签EX2", kSevenBandTip, {592, 40, 136, 80},
                        "温馨提示：名字后面要加男或者加女", 18),
            common::PanelEdit("编辑框EX2", kSevenBandSubtitleEdit, {592, 323, 136, 37},
                              "当前最高:95分，给自家宝宝也看看", "OnSubtitleEditChanged"),
            common::SevenBandSubtitleBanner(),
            common::TitleBanner(kTitleBanner, {0, 32, 536, 77}, 45, 0x00000000, kBlack),
            common::PanelEdit("编辑框EX3", kBannerEdit3, {592, 299, 136, 29}, "全网寻找：100分名字",
                              "OnTitleEditChanged"),
            common::DelayCaption({592, 225, 136, 32}),
            common::DelayBox({592, 185, 136, 40}),
            common::NameBox({120, 138, 232, 40}, 24),
            common::QueryButton({381, 138, 89, 41}),
            common::ResultList({3, 224, 575, 736}, list),
            common::WindowSkin(),
        },
    };
}

BuildSettings Settings() {
    // The 很棒 band is closed at 99; the draw never goes past 95, so 满分 is never reached.
    BuildSettings b = common::SevenBandQuery({
        "及格，继续用",
        "中等，继续用",
        "良好，正常用",
        "上等，正常用",
        "优秀，好名字",
        "很棒，非常不错",
        "满分，相当不错",
    });
    b.programName = "namescore-b";
    b.window = Window();
    // This choice goes with the last two band texts above: a draw that could reach 100 would bring
    // the last one into use.
    b.draw = ScoreDraw::Biased;
    b.rowHeight = 45;
    // The last four copies write to the labels above the list, not to the list's own column
    // titles, which keep the text set in Window(). Each entry needs its edit box, its label and
    // the handler name given to that edit box.
    b.captionCopies = {
        {"OnTitleEditChanged", kBannerEdit3, kTitleBanner},
        {"OnSubtitleEditChanged", kSevenBandSubtitleEdit, kSevenBandSubtitleBanner},
        {"OnNameHeaderEditChanged", kNameHeaderEdit, kNameHeader},
        {"OnGenderHeaderEditChanged", kGenderHeaderEdit, kGenderHeader},
        {"OnScoreHeaderEditChanged", kScoreHeaderEdit, kScoreHeader},
        {"OnGradeHeaderEditChanged", kGradeHeaderEdit, kGradeHeader},
    };
    // The first three values are plain integers of one type, so swapping two of them would still
    // compile and would give a picker another one's role. The labels are listed in column order,
    // left to right.
    b.colourPanel = ColourPanel{
        kBackgroundPicker,
        kHeaderPicker,
        kHeaderTextPicker,
        {kNameHeader, kGenderHeader, kScoreHeader, kGradeHeader},
    };
    return b;
}

} // namespace

const BuildSettings& NamescoreB() {
    // Initialised once, on the first call, and shared by all callers as a const object.
    static const BuildSettings build = Settings();
    return build;
}

} // namespace namescore

// namescore-g: namescore-f with a narrower window, its panel moved left to x 544, its own list
// place and columns, and rows 38 high. Everything not set here is namescore-f's.
#include "../ControlNumbers.h"
#include "Builds.h"
#include "Common.h"

namespace namescore {

using platform::ControlDef;

namespace {

void MoveTo(platform::WindowDef& window, std::int32_t number, int left, int top) {
    common::EditControl(window, number, [left, top](ControlDef& control) {
        control.place.left = left;
        control.place.top = top;
    });
}

platform::WindowDef Window() {
    using common::kYahei;
    platform::WindowDef window = NamescoreF().window;
    window.place.width = 709;
    window.place.height = 999;

    MoveTo(window, kCellColourPicker, 544, 160);
    MoveTo(window, kPickerCaption, 544, 304);
    MoveTo(window, kDelayBox, 544, 336);
    MoveTo(window, kDelayCaption, 544, 376);
    MoveTo(window, kBannerEdit3, 544, 408);

    common::EditControl(window, kResultList, [](ControlDef& list) {
        list.place = {16, 159, 527, 728};
        list.list->columns = {
            {"名字", 120, {kYahei, 22, true}, {"宋体", 24, true}},
            {"性别", 80, {kYahei, 22, true}, {"宋体", 24, true}},
            {"评分", 100, {kYahei, 22, true}, {"宋体", 24, true}},
            {"等级", 200, {kYahei, 24, true}, {"宋体", 24, true}},
        };
    });
    return window;
}

BuildSettings Settings() {
    BuildSettings b = NamescoreF();
    b.programName = "namescore-g";
    b.window = Window();
    b.rowHeight = 38;
    return b;
}

} // namespace

const BuildSettings& NamescoreG() {
    static const BuildSettings build = Settings();
    return build;
}

} // namespace namescore

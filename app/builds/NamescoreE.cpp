// namescore-e: namescore-c with a smaller first banner, a narrower second one, one font for
// the whole list, and rows 40 high. Everything not set here is namescore-c's.
#include "../ControlNumbers.h"
#include "Builds.h"
#include "Common.h"

namespace namescore {

using platform::ControlDef;

namespace {

platform::WindowDef Window() {
    using common::kYahei;
    platform::WindowDef window = NamescoreC().window;
    common::EditControl(window, kFiveBandTitleBanner, [](ControlDef& title) {
        title.place = {86, 52, 384, 56};
        title.font = platform::FontDef{kYahei, 32, true};
    });
    common::EditControl(window, kFiveBandSubtitleBanner, [](ControlDef& subtitle) {
        subtitle.place = {86, 112, 384, 24};
    });
    common::EditControl(window, kResultList, [](ControlDef& list) {
        const platform::FontDef font{kYahei, 18, true};
        list.list->columns = {
            {"名字", 150, font, font},
            {"性别", 80, font, font},
            {"评分", 80, font, font},
            {"等级", 200, font, font},
        };
    });
    return window;
}

BuildSettings Settings() {
    BuildSettings b = NamescoreC();
    b.programName = "namescore-e";
    b.window = Window();
    b.rowHeight = 40;
    return b;
}

} // namespace

const BuildSettings& NamescoreE() {
    static const BuildSettings build = Settings();
    return build;
}

} // namespace namescore

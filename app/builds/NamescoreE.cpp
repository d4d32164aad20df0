// namescore-e: namescore-c with a smaller first banner, a narrower second one, one font for
// the whole list, and rows 40 high. Everything not set here is namescore-c's.
#include "Builds.h"
#include "Common.h"

#include <stdexcept>

namespace namescore {

using platform::ControlDef;

namespace {

ControlDef& Control(platform::WindowDef& window, const std::string& name) {
    for (ControlDef& control : window.controls) {
        if (control.name == name) {
            return control;
        }
    }
    throw std::logic_error("namescore-c's window has no control named " + name);
}

platform::WindowDef Window() {
    using common::kYahei;
    platform::WindowDef window = NamescoreC().window;

    ControlDef& title = Control(window, "标签EX1");
    title.place = {86, 52, 384, 56};
    title.font = platform::FontDef{kYahei, 32, true};
    Control(window, "标签EX2").place = {86, 112, 384, 24};

    const platform::FontDef font{kYahei, 18, true};
    Control(window, "超级列表框EX1").list->columns = {
        {"名字", 150, font, font},
        {"性别", 80, font, font},
        {"评分", 80, font, font},
        {"等级", 200, font, font},
    };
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

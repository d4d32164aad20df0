// namescore-g: namescore-f with a narrower window, its panel moved left to x 544, its own list
// place and columns, and rows 38 high. Everything not set here is namescore-f's.
#include "../ControlNumbers.h"
#include "Builds.h"
#include "Common.h"

#include <stdexcept>

namespace namescore {

using platform::ControlDef;

namespace {

// Derives a program from namescore-f by copying its settings and window and changing only what
// differs. Window() finds controls by name through Control(), which returns a reference into the
// copied window, so edits land there and namescore-f's own record stays untouched. A name that is
// not found throws std::logic_error instead of being skipped.
ControlDef& Control(platform::WindowDef& window, const std::string& name) {
    for (ControlDef& control : window.controls) {
        if (control.name == name) {
            return control;
        }
    }
    throw std::logic_error("namescore-f's window has no control named " + name);
}

void MoveTo(platform::WindowDef& window, const std::string& name, int left, int top) {
    ControlDef& control = Control(window, name);
    control.place.left = left;
    control.place.top = top;
}

platform::WindowDef Window() {
    using common::kYahei;
    platform::WindowDef window = NamescoreF().window;
    window.place.width = 709;
    window.place.height = 999;

    // The tops stack without gaps: the picker's 160 + 144 = 304, then the button's 304 + 32 = 336.
    // Sizes still come from namescore-f, so a new height there shifts this sum.
    MoveTo(window, "选色板EX2", 544, 160);
    MoveTo(window, "按钮EX2", 544, 304);
    MoveTo(window, "编辑框EX1", 544, 336);
    MoveTo(window, "按钮EX1", 544, 376);
    MoveTo(window, "编辑框EX3", 544, 408);

    ControlDef& list = Control(window, "超级列表框EX1");
    list.place = {16, 159, 527, 728};
    // Replaces the columns only; the header row's visibility and height stay as copied.
    list.list->columns = {
        {"名字", 120, {kYahei, 22, true}, {"宋体", 24, true}},
        {"性别", 80, {kYahei, 22, true}, {"宋体", 24, true}},
        {"评分", 100, {kYahei, 22, true}, {"宋体", 24, true}},
        {"等级", 200, {kYahei, 24, true}, {"宋体", 24, true}},
    };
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

// Window definitions: the data from which the form loads a window and its controls.
//
// A definition is plain data, written once per program. Texts here are UTF-8 source literals;
// the form converts them when it builds the controls. Places and sizes are pixels, font sizes
// are pixels too, colours are ARGB. A handler is named, and bound to the first event of its
// control's kind (a button's click, an edit box's change of content, a colour picker's change
// of colour) or to the window's creation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

using Argb = std::uint32_t;

enum class ControlKind {
    LabelEx,
    ButtonEx,
    EditboxEx,
    SuperListboxEx,
    WindowEx,
    ColorPickEx,
};

// The kind's name, as messages and tools print it.
constexpr const char* KindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::LabelEx:
        return "LabelEx";
    case ControlKind::ButtonEx:
        return "ButtonEx";
    case ControlKind::EditboxEx:
        return "EditboxEx";
    case ControlKind::SuperListboxEx:
        return "SuperListboxEx";
    case ControlKind::WindowEx:
        return "WindowEx";
    case ControlKind::ColorPickEx:
        return "ColorPickEx";
    }
    return "unknown kind";
}

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

struct FontDef {
    std::string face;
    int pixels = 0; // the unit the layouts were drawn for
    bool bold = false;
    bool operator==(const FontDef&) const = default;
};

struct ColumnDef {
    std::string title;
    int width = 0;
    FontDef headerFont;
    FontDef cellFont;
    bool operator==(const ColumnDef&) const = default;
};

struct ListDef {
    std::vector<ColumnDef> columns;
    bool headerShown = true;
    int headerHeight = 0;
    bool operator==(const ListDef&) const = default;
};

// How a button or edit box is drawn: the kit's plain default, or a flat face of its own colour.
enum class Skin {
    KitDefault,
    Face,   // a flat face of `background` with `text` as the caption colour
    OwnBox, // the name box's own framed skin
};

struct ControlDef {
    ControlKind kind = ControlKind::LabelEx;
    std::string name;
    std::int32_t number = 0;
    Rect place;
    std::string text;
    std::optional<FontDef> font; // empty: the kit's default
    std::optional<Argb> background;
    std::optional<Argb> textColour;
    Skin skin = Skin::KitDefault;
    std::optional<ListDef> list; // SuperListboxEx only
    std::string handler;         // bound to the kind's first event; empty when none
    // What assistive tools call a control that shows no caption of its own (an edit box, a
    // colour picker): the current caption of the control of this name, which the window shows
    // with it; or, when no control shows one, `accessibleName`.
    std::string labelledBy;
    std::string accessibleName;
    bool operator==(const ControlDef&) const = default;
};

struct WindowDef {
    std::int32_t number = 0;
    std::string title;
    Rect place;
    std::string createdHandler; // the window's creation event
    std::vector<ControlDef> controls;
};

} // namespace platform

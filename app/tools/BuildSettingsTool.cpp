// Prints the builds' settings, read from app/builds/, for people and for the build:
//
//   namescore-settings [PROGRAM...]
//       every setting of each build named (all seven when none is), one per line, in one
//       format, so two builds compare with diff:
//         diff <(namescore-settings namescore-c) <(namescore-settings namescore-e)
//   namescore-settings --desktop-entry PROGRAM TEMPLATE OUTPUT
//       the program's menu entry: TEMPLATE with @NAMESCORE_PROGRAM@ replaced by the program's
//       name and @NAMESCORE_DESKTOP_NAME@ by its window's title, written to OUTPUT
//
// Exits 1 for an unknown program or a file it cannot read or write, 2 for a wrong command line.
#include "builds/Builds.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namescore::BuildSettings;
using namescore::ColourSource;
using platform::ControlDef;

// Turns build settings into text, either as a listing for comparison or as a filled-in menu entry.
// main() picks the mode from the first argument and resolves program names through Find(). For a
// listing, PrintBuild() walks one build in a fixed order, calling PrintControl() for each control
// and the small formatters for single values, and the whole text is gathered before it is written.
// For a menu entry, WriteDesktopEntry() fills the template through Replace() and returns the exit
// code.
std::string Hex(platform::Argb argb) {
    // Eight hex digits and the terminating null. The zero padding keeps the width constant, so 0
    // gives "00000000".
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(argb));
    return text;
}

// A text as a quoted literal with its control characters escaped.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    // Works byte by byte. The bytes of a multi-byte UTF-8 character never equal the ASCII ones
    // tested here, so Chinese text passes through unchanged. Escaping line breaks keeps a setting
    // on one line.
    for (const char c : text) {
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

// Position first, then size: {592, 136, 89, 41} becomes "592,136 89x41".
std::string Place(const platform::Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) +
           "x" + std::to_string(r.height);
}

// {"宋体", 30, true} becomes "宋体 30 bold"; a regular font gets no suffix.
std::string Font(const platform::FontDef& font) {
    return font.face + " " + std::to_string(font.pixels) + (font.bold ? " bold" : "");
}

// The fixed value is read only when the source is not the picker.
std::string Colour(const ColourSource& source) {
    return source.kind == ColourSource::Kind::Picker ? "picker" : Hex(source.fixed);
}

// The switch has no default, so a compiler can warn when a new skin is not handled; the return
// after it covers such a value at run time.
const char* SkinName(platform::Skin skin) {
    switch (skin) {
    case platform::Skin::KitDefault:
        return "kit-default";
    case platform::Skin::Face:
        return "face";
    case platform::Skin::OwnBox:
        return "own-box";
    }
    return "unknown";
}

// The words are made to stand between a band's low and high score. After "exactly" PrintBuild()
// prints no high score.
const char* UpperName(namescore::BandUpper upper) {
    switch (upper) {
    case namescore::BandUpper::Open:
        return "below";
    case namescore::BandUpper::Closed:
        return "up to";
    case namescore::BandUpper::Exactly:
        return "exactly";
    }
    return "unknown";
}

// The name a control is known by in the lines below: its definition's name.
std::string ControlName(const BuildSettings& build, std::int32_t number) {
    // A number without a control still yields text, so a wrong reference shows up in the listing
    // instead of ending it.
    if (const ControlDef* control = namescore::FindControl(build, number)) {
        return control->name;
    }
    return "#" + std::to_string(number) + " (no such control)";
}

// Every line repeats the control's name, so a line in a diff can be understood alone. Fields that
// are empty or unset get no line.
void PrintControl(std::ostream& out, const ControlDef& c) {
    const std::string at = "control " + c.name + " ";
    out << at << "kind = " << platform::KindName(c.kind) << "\n";
    out << at << "number = " << c.number << "\n";
    out << at << "place = " << Place(c.place) << "\n";
    if (!c.text.empty()) {
        out << at << "text = " << Quoted(c.text) << "\n";
    }
    if (c.font) {
        out << at << "font = " << Font(*c.font) << "\n";
    }
    // Tests whether a colour is set, not its value: a background of 0x00000000 is printed as
    // "00000000", while an unset one is left out.
    if (c.background) {
        out << at << "background = " << Hex(*c.background) << "\n";
    }
    if (c.textColour) {
        out << at << "text colour = " << Hex(*c.textColour) << "\n";
    }
    if (c.skin != platform::Skin::KitDefault) {
        out << at << "skin = " << SkinName(c.skin) << "\n";
    }
    if (!c.handler.empty()) {
        out << at << "handler = " << c.handler << "\n";
    }
    if (!c.labelledBy.empty()) {
        out << at << "labelled by = " << c.labelledBy << "\n";
    }
    if (!c.accessibleName.empty()) {
        out << at << "accessible name = " << Quoted(c.accessibleName) << "\n";
    }
    if (c.list) {
        // The height is given only for a visible header; namescore-b's 0 is printed as "hidden".
        out << at << "header = "
            << (c.list->headerShown ? std::to_string(c.list->headerHeight) + " high" : "hidden")
            << "\n";
        // Columns count from 0 here, while bands and statuses below count from 1.
        for (std::size_t i = 0; i < c.list->columns.size(); ++i) {
            const platform::ColumnDef& column = c.list->columns[i];
            out << at << "column " << i << " = " << Quoted(column.title) << " " << column.width
                << " wide, header " << Font(column.headerFont) << ", cells "
                << Font(column.cellFont) << "\n";
        }
    }
}

void PrintBuild(std::ostream& out, const BuildSettings& b) {
    out << "program = " << b.programName << "\n";
    out << "window number = " << b.window.number << "\n";
    out << "window title = " << Quoted(b.window.title) << "\n";
    out << "window place = " << Place(b.window.place) << "\n";
    out << "window created = " << b.window.createdHandler << "\n";
    for (const ControlDef& control : b.window.controls) {
        PrintControl(out, control);
    }
    for (std::size_t i = 0; i < b.bands.size(); ++i) {
        const namescore::ScoreBand& band = b.bands[i];
        out << "band " << i + 1 << " = " << band.listName << ": from " << band.low << " "
            << UpperName(band.upper);
        if (band.upper != namescore::BandUpper::Exactly) {
            out << " " << band.high;
        }
        out << ", " << Colour(band.colour) << ", comment " << Quoted(band.comment) << "\n";
    }
    out << "comment lists built in band order =";
    // The stored values are band indexes from 0; adding 1 makes them match the band numbers
    // printed above.
    for (const int band : b.commentBuildOrder) {
        out << " " << band + 1;
    }
    out << "\n";
    out << "comment separator = "
        << (b.commentSeparator.empty() ? "the default \",\"" : Quoted(b.commentSeparator)) << "\n";
    // The ranges are fixed text, not read from the draw itself, so they have to be changed along
    // with it. Any value other than Biased is shown as uniform.
    out << "score draw = "
        << (b.draw == namescore::ScoreDraw::Biased ? "biased, 70 to 95" : "uniform, 70 to 100")
        << "\n";
    out << "score suffix = " << Quoted(b.scoreSuffix) << "\n";
    out << "row height = " << b.rowHeight << "\n";
    out << "name and gender colour = " << Colour(b.nameColour) << "\n";
    out << "pending colour = " << Colour(b.pendingColour) << ", "
        << (b.pendingColours == namescore::PendingColours::BeforeFirstStatus
                ? "before the first status"
                : "after the first status")
        << "\n";
    // Without a value here, the result leaves the name and gender colour as it was.
    out << "name and gender colour with the result = "
        << (b.finalNameColour ? Colour(*b.finalNameColour) : "unchanged") << "\n";
    for (std::size_t i = 0; i < b.statusStages.size(); ++i) {
        out << "status " << i + 1 << " =";
        for (const namescore::StatusWrite& write : b.statusStages[i]) {
            out << " column " << write.column << " " << Quoted(write.text);
        }
        out << ", then a pause\n";
    }
    // Zero means that the build has no picker, so it must not go to ControlName(), which would
    // report a missing control.
    out << "colour picker = "
        << (b.colourPicker != 0 ? ControlName(b, b.colourPicker) : std::string("none")) << "\n";
    out << "name box after a query = "
        << (b.nameBox == namescore::NameBoxAfterQuery::Emptied ? "emptied" : "kept") << "\n";
    out << "typing sound = " << namescore::TypingSoundName(b.sound) << "\n";
    for (const namescore::CaptionCopy& copy : b.captionCopies) {
        out << "caption copy " << ControlName(b, copy.edit) << " = into "
            << ControlName(b, copy.label) << ", by " << copy.handler << "\n";
    }
    // Optional: a build without a colour panel gets none of these lines.
    if (b.colourPanel) {
        const namescore::ColourPanel& panel = *b.colourPanel;
        out << "list background picker = " << ControlName(b, panel.backgroundPicker) << "\n";
        out << "header background picker = " << ControlName(b, panel.headerPicker) << "\n";
        out << "header text picker = " << ControlName(b, panel.headerTextPicker) << "\n";
        out << "header labels =";
        for (const std::int32_t label : panel.headerLabels) {
            out << " " << ControlName(b, label);
        }
        out << "\n";
    }
}

// The search resumes behind the inserted text, so a replacement that contains the marker is not
// replaced again and the loop ends. Turning "a" into "aa" resumes at 2, past the new text. The
// marker must not be empty, since an empty one is found at every position.
void Replace(std::string& text, std::string_view what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

int WriteDesktopEntry(const BuildSettings& build, const char* templatePath,
                      const char* outputPath) {
    // Binary mode on both streams keeps the template's line endings as they are.
    std::ifstream in(templatePath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "namescore-settings: cannot read %s\n", templatePath);
        return 1;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string entry((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Replace(entry, "@NAMESCORE_PROGRAM@", build.programName);
    Replace(entry, "@NAMESCORE_DESKTOP_NAME@", build.window.title);
    std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
    out << entry;
    // Closing flushes the buffered text, so the test after it catches a failed write as well as a
    // failed open.
    out.close();
    if (!out) {
        std::fprintf(stderr, "namescore-settings: cannot write %s\n", outputPath);
        return 1;
    }
    return 0;
}

// Reports an unknown name itself, so callers only have to turn null into exit code 1.
const BuildSettings* Find(const char* program) {
    const BuildSettings* build = namescore::FindBuild(program);
    if (build == nullptr) {
        std::fprintf(stderr, "namescore-settings: no build named %s\n", program);
    }
    return build;
}

} // namespace

int main(int argc, char** argv) {
    // Recognised only as the first argument. The five expected arguments are the tool's own name,
    // the option and its three operands.
    if (argc > 1 && std::string_view(argv[1]) == "--desktop-entry") {
        if (argc != 5) {
            std::fprintf(stderr,
                         "usage: namescore-settings --desktop-entry PROGRAM TEMPLATE OUTPUT\n");
            return 2;
        }
        const BuildSettings* build = Find(argv[2]);
        return build == nullptr ? 1 : WriteDesktopEntry(*build, argv[3], argv[4]);
    }
    std::vector<const BuildSettings*> builds;
    // All names are resolved before anything is printed, so one unknown name means no listing at
    // all. A name given twice is listed twice.
    for (int i = 1; i < argc; ++i) {
        const BuildSettings* build = Find(argv[i]);
        if (build == nullptr) {
            return 1;
        }
        builds.push_back(build);
    }
    // An unknown name has already returned, so an empty list means that no program was named.
    if (builds.empty()) {
        builds = namescore::AllBuilds();
    }
    std::ostringstream out;
    for (std::size_t i = 0; i < builds.size(); ++i) {
        // The blank line goes between builds only, which leaves a single build's listing without
        // one.
        if (i > 0) {
            out << "\n";
        }
        PrintBuild(out, *builds[i]);
    }
    std::fputs(out.str().c_str(), stdout);
    return 0;
}

// Prints, for the end-to-end scripts, where a build's window and controls are and what colours
// its query writes, read from the build's own settings, so the scripts drive every program
// without a copy of its layout that could drift from it:
//
//   e2e_build_facts [PROGRAM]   one line per build (or the one named): KEY=VALUE fields
//
// Places are "left,top,width,height" inside the window (the window's own is on the screen);
// colours are RRGGBB. A colour that the program reads from its colour picker prints as the
// picker's starting colour, the kit's black. Exits 1 for an unknown program.
#include "ControlNumbers.h"
#include "builds/Builds.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namescore::BuildSettings;
using namescore::ColourSource;

// The colour a fresh picker holds (ColorPickEx starts on opaque black).
constexpr platform::Argb kPickerStart = 0xFF000000;

std::string Place(const platform::Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) +
           "," + std::to_string(r.height);
}

std::string Colour(const ColourSource& source) {
    const platform::Argb argb =
        source.kind == ColourSource::Kind::Picker ? kPickerStart : source.fixed;
    char text[8];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(argb & 0xFFFFFFU));
    return text;
}

bool Print(const BuildSettings& build) {
    const platform::ControlDef* nameBox = namescore::FindControl(build, namescore::kNameBox);
    const platform::ControlDef* query = namescore::FindControl(build, namescore::kQueryButton);
    const platform::ControlDef* delay = namescore::FindControl(build, namescore::kDelayBox);
    const platform::ControlDef* list = namescore::FindControl(build, namescore::kResultList);
    if (nameBox == nullptr || query == nullptr || delay == nullptr || list == nullptr ||
        !list->list) {
        std::fprintf(stderr, "%s: a control the scripts drive is missing\n",
                     build.programName.c_str());
        return false;
    }
    std::string columns;
    for (const platform::ColumnDef& column : list->list->columns) {
        columns += (columns.empty() ? "" : ",") + std::to_string(column.width);
    }
    std::string bands;
    for (const namescore::ScoreBand& band : build.bands) {
        bands += (bands.empty() ? "" : ",") + Colour(band.colour);
    }
    std::printf(
        "program=%s title=%s window=%s namebox=%s query=%s delay=%s list=%s header=%d "
        "columns=%s row=%d pending=%s bands=%s namebox_after=%s sound=%s\n",
        build.programName.c_str(), build.window.title.c_str(), Place(build.window.place).c_str(),
        Place(nameBox->place).c_str(), Place(query->place).c_str(), Place(delay->place).c_str(),
        Place(list->place).c_str(), list->list->headerShown ? list->list->headerHeight : 0,
        columns.c_str(), build.rowHeight, Colour(build.pendingColour).c_str(), bands.c_str(),
        build.nameBox == namescore::NameBoxAfterQuery::Emptied ? "emptied" : "kept",
        namescore::TypingSoundName(build.sound));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<const BuildSettings*> builds;
    if (argc > 1) {
        const BuildSettings* build = namescore::FindBuild(argv[1]);
        if (build == nullptr) {
            std::fprintf(stderr, "e2e_build_facts: no build named %s\n", argv[1]);
            return 1;
        }
        builds.push_back(build);
    } else {
        builds = namescore::AllBuilds();
    }
    for (const BuildSettings* build : builds) {
        if (!Print(*build)) {
            return 1;
        }
    }
    return 0;
}

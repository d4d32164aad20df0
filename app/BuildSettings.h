// What one program of the family is: its window definition and the settings that its query and
// panel handlers read. The seven programs share every routine; they differ only in a value of
// this type, one per file under app/builds/, so two builds can be compared by diffing two files.
//
// Texts here are UTF-8 source literals; the application turns them into platform texts where
// it uses them.
#pragma once

#include "WindowDefinition.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace namescore {

using platform::Argb;

inline constexpr Argb kBlack = 0xFF000000;
inline constexpr Argb kRed = 0xFFEE3F4D;
inline constexpr Argb kOrange = 0xFFFF922B;
inline constexpr Argb kDarkGrey = 0xFF343A40;
inline constexpr Argb kNearWhite = 0xFFF8F9FA;

// A cell colour: fixed, or the colour of the build's colour picker, read just before each write.
struct ColourSource {
    enum class Kind { Fixed, Picker };
    Kind kind = Kind::Fixed;
    Argb fixed = kBlack;

    static constexpr ColourSource Fixed(Argb colour) { return {Kind::Fixed, colour}; }
    static constexpr ColourSource Picker() { return {Kind::Picker, 0}; }
};

// How a band's upper end is tested. Every comparison allows 1e-7.
enum class BandUpper {
    Open,    // v < high
    Closed,  // v <= high
    Exactly, // v == low, and `high` is not used
};

struct ScoreBand {
    std::string listName; // the word the comment begins with
    std::string comment;  // the list's text, split at the build's separator
    double low = 0;
    double high = 0;
    BandUpper upper = BandUpper::Open;
    ColourSource colour;
};

enum class ScoreDraw {
    Uniform, // after the seeding, one draw from 70 to 100
    Biased,  // two loops of 100 draws before anything else, 70 to 95
};

// When the score and comment cells of a new row take the pending colour: with the name and
// gender cells, before the first status text, or right after that text.
enum class PendingColours { BeforeFirstStatus, AfterFirstStatus };

enum class NameBoxAfterQuery { Emptied, Kept };

enum class TypingSound {
    None,        // the program has no sound at all
    DuringQuery, // the query plays it from its start until its result is written
    WhileTyping, // a change of the name box starts it; the query button and the query stop it
    StopOnly,    // the query button and the query stop it; nothing starts it
};

// The mode's name, as tools print it.
constexpr const char* TypingSoundName(TypingSound sound) {
    switch (sound) {
    case TypingSound::None:
        return "none";
    case TypingSound::DuringQuery:
        return "during-query";
    case TypingSound::WhileTyping:
        return "while-typing";
    case TypingSound::StopOnly:
        return "stop-only";
    }
    return "unknown";
}

// A status text written into the query's own row; each stage is followed by a pause.
struct StatusWrite {
    int column = 0;
    std::string text;
};
using StatusStage = std::vector<StatusWrite>;

// A panel edit box whose content is copied into a label whenever it changes.
struct CaptionCopy {
    std::string handler;
    std::int32_t edit = 0;
    std::int32_t label = 0;
};

// The colour pickers that dress the list, the window skin and the header labels.
struct ColourPanel {
    std::int32_t backgroundPicker = 0;
    std::int32_t headerPicker = 0;
    std::int32_t headerTextPicker = 0;
    std::array<std::int32_t, 4> headerLabels{};
};

struct BuildSettings {
    std::string programName;
    platform::WindowDef window;

    std::vector<ScoreBand> bands;       // in band order
    std::vector<int> commentBuildOrder; // the order in which the lists are built
    std::string commentSeparator;       // empty: the platform's default, the half-width comma

    ScoreDraw draw = ScoreDraw::Uniform;
    std::string scoreSuffix;
    int rowHeight = 0;

    ColourSource nameColour;    // name and gender cells, from the insertion
    ColourSource pendingColour; // score and comment cells while pending
    PendingColours pendingColours = PendingColours::AfterFirstStatus;
    std::optional<ColourSource> finalNameColour; // name and gender again with the result
    std::vector<StatusStage> statusStages;
    std::int32_t colourPicker = 0; // the picker that Picker colours read

    NameBoxAfterQuery nameBox = NameBoxAfterQuery::Emptied;
    TypingSound sound = TypingSound::None;

    std::vector<CaptionCopy> captionCopies;
    std::optional<ColourPanel> colourPanel;
};

} // namespace namescore

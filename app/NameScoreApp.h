// The name-score application: start-up and exit, the comment lists, the query and the panel
// handlers, for whichever build's settings it is given.
//
// Everything runs on the UI thread. A query pauses with WaitPumpingMessages, so other handlers,
// a second query among them, run inside its pauses. Each query writes only to its own row,
// found again through the row's handle at every write; a row removed meanwhile is simply not
// written. When the window closes, pending pauses end at once and every later control access
// does nothing, so paused queries unwind quickly and the program exits.
//
// Nesting is bounded: every nested query holds a stack frame chain and a timer of its own, and
// clicks posted faster than the pauses end would otherwise nest without end until the stack
// overflows. Past kNestedQueryLimit queries, a click's query is held, with the name box as it
// was at the click, and runs as soon as the innermost query returns; its row appears then and
// completes as any other.
//
// The application reads no command line, environment or file (but for the typing sound, in the
// builds that have one), writes nothing, and keeps nothing between runs.
#pragma once

#include "BuildSettings.h"
#include "Form.h"
#include "Text.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace namescore {

// A nested query costs about 2.2 KB of stack (5.8 KB built with AddressSanitizer) and one timer
// descriptor; 256 of them stay far from an 8 MB main stack and from the common limit of 1024
// descriptors, and far beyond what a user clicking by hand ever nests.
inline constexpr int kNestedQueryLimit = 256;

class NameScoreApp {
public:
    explicit NameScoreApp(const BuildSettings& build);
    ~NameScoreApp();
    NameScoreApp(const NameScoreApp&) = delete;
    NameScoreApp& operator=(const NameScoreApp&) = delete;

    // The program's entry routine: start-up, the message loop until the window closes, 0.
    int Entry();
    // Start-up without the message loop: the lists, the exit clean-up and the loaded window.
    void Start();

    const BuildSettings& Build() const { return m_build; }
    platform::Window& Window() const { return *m_window; }
    // The comment list of each band, in band order.
    const std::vector<platform::TextList>& CommentLists() const { return m_state->commentLists; }

    // Handlers, as the window definitions bind them by name.
    void OnMainWindowCreated();
    void OnQueryButtonClicked();
    void OnNameEditChanged();
    // A caption copy's handler: the label's caption becomes the box's content.
    void CopyCaption(const CaptionCopy& copy);
    void OnClearButtonClicked();
    void OnBackgroundColourPicked();
    void OnHeaderColourPicked();
    void OnHeaderTextColourPicked();

    // The query of the name box's current text, or of the given text as the name box held it.
    void RunNameQuery();
    void RunNameQuery(const platform::Text& nameBox);

    // The pause, in milliseconds, that the delay box asks for now: its text by the platform's
    // text-to-integer rule, so it wraps modulo 2^32. 0 or less is no pause.
    std::int32_t PauseLength() const;
    // How many queries are running now, one inside another's pause; and how many clicks wait
    // for the innermost to return.
    int QueriesRunning() const { return m_queriesRunning; }
    std::size_t QueriesHeld() const { return m_heldQueries.size(); }

private:
    struct ProgramState {
        std::vector<platform::TextList> commentLists;
    };

    platform::HandlerTable Handlers();
    Argb ReadColour(const ColourSource& source) const;
    // The query, reading the name box through `nameBox` each time it reads the box.
    void RunNameQueryOn(const std::function<platform::Text()>& nameBox);

    const BuildSettings& m_build;
    // Shared with the exit clean-up, which may run after the application object is gone.
    std::shared_ptr<ProgramState> m_state;
    std::unique_ptr<platform::Window> m_window;
    int m_queriesRunning = 0;
    std::deque<platform::Text> m_heldQueries; // the name box of each held click
};

// Plays the typing sound beside the program, looping until stopped.
void StartTypingSound();
void StopTypingSound();

} // namespace namescore

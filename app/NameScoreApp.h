// The name-score application: start-up and exit, the comment lists, the query and the panel
// handlers, for whichever build's settings it is given.
//
// Everything runs on the UI thread. A query pauses with WaitPumpingMessages, so other handlers,
// a second query among them, run inside its pauses. Each query writes only to its own row,
// found again through the row's handle at every write; a row removed meanwhile is simply not
// written. When the window closes, pending pauses end at once and every later control access
// does nothing, so paused queries unwind quickly and the program exits.
//
// The application reads no command line, environment or file (but for the typing sound, in the
// builds that have one), writes nothing, and keeps nothing between runs.
#pragma once

#include "BuildSettings.h"
#include "Form.h"
#include "Text.h"

#include <memory>
#include <vector>

namespace namescore {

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
    void OnCaptionEditChanged(std::int32_t edit);
    void OnClearButtonClicked();
    void OnBackgroundColourPicked();
    void OnHeaderColourPicked();
    void OnHeaderTextColourPicked();

    void RunNameQuery();

    // The pause, in milliseconds, that the delay box asks for now: its text by the platform's
    // text-to-integer rule, so it wraps modulo 2^32. 0 or less is no pause.
    std::int32_t PauseLength() const;
    // How many queries are running now, one inside another's pause.
    int QueriesRunning() const { return m_queriesRunning; }

private:
    struct ProgramState {
        std::vector<platform::TextList> commentLists;
    };

    platform::HandlerTable Handlers();
    Argb ReadColour(const ColourSource& source) const;
    std::int32_t DrawBiasedScore() const;

    const BuildSettings& m_build;
    // Shared with the exit clean-up, which may run after the application object is gone.
    std::shared_ptr<ProgramState> m_state;
    std::unique_ptr<platform::Window> m_window;
    int m_queriesRunning = 0;
};

// Plays the typing sound beside the program, looping until stopped.
void StartTypingSound();
void StopTypingSound();

} // namespace namescore

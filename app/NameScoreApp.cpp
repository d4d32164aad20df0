#include "NameScoreApp.h"

#include "ControlNumbers.h"
#include "Kit.h"
#include "QueryDraw.h"
#include "Random.h"
#include "RowWriter.h"
#include "Sound.h"
#include "WaitPumpingMessages.h"

namespace namescore {

using platform::Text;
using platform::TextFromUtf8;

void StartTypingSound() {
    const Text path = platform::ProgramFolder() + TextFromUtf8("\\打字声.mp3");
    platform::PlayMp3(-1, path);
}

void StopTypingSound() {
    platform::StopMp3();
}

// The settings are kept by reference, so build must outlive the application.
NameScoreApp::NameScoreApp(const BuildSettings& build)
    : m_build(build), m_state(std::make_shared<ProgramState>()) {}

NameScoreApp::~NameScoreApp() = default;

void NameScoreApp::Start() {
    platform::InitialiseRuntime();
    m_state->commentLists.assign(m_build.bands.size(), {});
    platform::AddExitRoutine([state = m_state] {
        // The exit clean-up: release every list with its texts.
        state->commentLists.clear();
        state->commentLists.shrink_to_fit();
    });
    m_window = platform::LoadWindow(m_build.window, Handlers());
    // A caption box is called after the label it feeds, as that label reads now.
    for (const CaptionCopy& copy : m_build.captionCopies) {
        m_window->SetLabelledBy(copy.edit, copy.label);
    }
}

int NameScoreApp::Entry() {
    Start();
    platform::RunMessageLoop(*m_window);
    return 0;
}

platform::HandlerTable NameScoreApp::Handlers() {
    platform::HandlerTable handlers{
        {"OnMainWindowCreated", [this](const platform::Event&) { OnMainWindowCreated(); }},
        {"OnQueryButtonClicked", [this](const platform::Event&) { OnQueryButtonClicked(); }},
        {"OnClearButtonClicked", [this](const platform::Event&) { OnClearButtonClicked(); }},
        {"OnBackgroundColourPicked",
         [this](const platform::Event&) { OnBackgroundColourPicked(); }},
        {"OnHeaderColourPicked", [this](const platform::Event&) { OnHeaderColourPicked(); }},
        {"OnHeaderTextColourPicked",
         [this](const platform::Event&) { OnHeaderTextColourPicked(); }},
    };
    if (m_build.sound == TypingSound::WhileTyping) {
        handlers.emplace("OnNameEditChanged",
                         [this](const platform::Event&) { OnNameEditChanged(); });
    }
    // One handler per caption copy, bound to its own box; like every handler it ignores the
    // event's arguments.
    for (const CaptionCopy& copy : m_build.captionCopies) {
        handlers.emplace(copy.handler,
                         [this, &copy](const platform::Event&) { CopyCaption(copy); });
    }
    return handlers;
}

// Uses only m_build and m_state, so it does not need m_window to be set yet.
void NameScoreApp::OnMainWindowCreated() {
    const Text separator = TextFromUtf8(m_build.commentSeparator);
    for (const int band : m_build.commentBuildOrder) {
        platform::TextList list = platform::SplitText(
            TextFromUtf8(m_build.bands[static_cast<std::size_t>(band)].comment), separator);
        m_state->commentLists[static_cast<std::size_t>(band)] = std::move(list);
    }
}

void NameScoreApp::OnQueryButtonClicked() {
    if (m_build.sound == TypingSound::WhileTyping || m_build.sound == TypingSound::StopOnly) {
        StopTypingSound();
    }
    // With 256 queries running, the next click only stores the name. When the innermost query
    // returns the count is 255, and the loop below runs the held names one at a time at depth 256.
    if (m_queriesRunning >= kNestedQueryLimit) {
        m_heldQueries.push_back(m_window->Content(kNameBox));
        return;
    }
    RunNameQuery();
    // The innermost query has returned: the clicks held meanwhile run here, in their order, at
    // the depth it freed. Clicks during their pauses are held behind them.
    while (!m_heldQueries.empty()) {
        // Names still held when the window closes are dropped, so they do not delay the exit.
        if (!m_window->IsOpen()) {
            m_heldQueries.clear();
            break;
        }
        // RunNameQuery takes a reference, so the text moves to a local that lives through the
        // call; the popped element does not.
        const Text nameBox = std::move(m_heldQueries.front());
        m_heldQueries.pop_front();
        RunNameQuery(nameBox);
    }
}

void NameScoreApp::OnNameEditChanged() {
    StartTypingSound();
}

Argb NameScoreApp::ReadColour(const ColourSource& source) const {
    if (source.kind == ColourSource::Kind::Picker) {
        return m_window->PickerColour(m_build.colourPicker);
    }
    return source.fixed;
}

std::int32_t NameScoreApp::PauseLength() const {
    return platform::TextToInteger(m_window->Content(kDelayBox));
}

void NameScoreApp::RunNameQuery() {
    RunNameQueryOn([this] { return m_window->Content(kNameBox); });
}

void NameScoreApp::RunNameQuery(const Text& nameBox) {
    RunNameQueryOn([&nameBox] { return nameBox; });
}

void NameScoreApp::RunNameQueryOn(const std::function<Text()>& nameBox) {
    ++m_queriesRunning;
    struct Leave {
        int& running;
        ~Leave() { --running; }
    } leave{m_queriesRunning};

    // The mark, the seeding, the score, the comments, the gender and the name, in the order of
    // draws that QueryDraw.h states. The typing sound that plays through the query starts as
    // soon as the mark is read.
    const QueryRow drawn =
        DrawQuery(m_build, m_state->commentLists, platform::ProgramGenerator(),
                  {.nameBox = nameBox, .seed = platform::SeedRandomFromClock, .markRead = [this] {
                       if (m_build.sound == TypingSound::DuringQuery) {
                           StartTypingSound();
                       }
                   }});

    // A new row at the top. Newer queries insert theirs above it during the pauses; the writer
    // finds it again at every write.
    const RowWriter row(*m_window, kResultList,
                        platform::InsertItem_SuperListboxEx(m_window->List(kResultList), 0, 1,
                                                            std::nullopt, m_build.rowHeight));
    row.SetText(1, drawn.gender);
    row.SetText(0, drawn.name);
    row.SetColour(0, ReadColour(m_build.nameColour));
    row.SetColour(1, ReadColour(m_build.nameColour));
    const auto colourPending = [&] {
        row.SetColour(2, ReadColour(m_build.pendingColour));
        row.SetColour(3, ReadColour(m_build.pendingColour));
    };
    if (m_build.pendingColours == PendingColours::BeforeFirstStatus) {
        colourPending();
    }

    // The status texts, a pause after each stage; the delay box is read afresh at every pause.
    for (std::size_t stage = 0; stage < m_build.statusStages.size(); ++stage) {
        for (const StatusWrite& write : m_build.statusStages[stage]) {
            row.SetText(write.column, TextFromUtf8(write.text));
        }
        if (stage == 0 && m_build.pendingColours == PendingColours::AfterFirstStatus) {
            colourPending();
        }
        WaitPumpingMessages(static_cast<std::int64_t>(PauseLength()));
    }

    // The result, in the colours of the band that holds the score.
    if (drawn.band) {
        const ScoreBand& band = m_build.bands[*drawn.band];
        row.SetText(2, drawn.scoreText);
        row.SetText(3, drawn.comments[*drawn.band]);
        row.SetColour(2, ReadColour(band.colour));
        row.SetColour(3, ReadColour(band.colour));
        if (m_build.finalNameColour) {
            row.SetColour(1, ReadColour(*m_build.finalNameColour));
            row.SetColour(0, ReadColour(*m_build.finalNameColour));
        }
    }

    if (m_build.nameBox == NameBoxAfterQuery::Emptied) {
        m_window->SetContent(kNameBox, Text());
    }
    if (m_build.sound != TypingSound::None) {
        StopTypingSound();
    }
}

void NameScoreApp::CopyCaption(const CaptionCopy& copy) {
    m_window->SetCaption(copy.label, m_window->Content(copy.edit));
}

void NameScoreApp::OnClearButtonClicked() {
    platform::DeleteItem_SuperListboxEx(m_window->List(kResultList), -1, 999);
}

void NameScoreApp::OnBackgroundColourPicked() {
    // Builds without a colour panel leave here, since reading an empty optional is undefined.
    if (!m_build.colourPanel) {
        return;
    }
    const std::int32_t picker = m_build.colourPanel->backgroundPicker;
    m_window->SetBackgroundBytes(kResultList, platform::IntegerToBytes(static_cast<std::int32_t>(
                                                  m_window->PickerColour(picker))));
    m_window->SetBackgroundBytes(kWindowSkin, platform::IntegerToBytes(static_cast<std::int32_t>(
                                                  m_window->PickerColour(picker))));
}

void NameScoreApp::OnHeaderColourPicked() {
    if (!m_build.colourPanel) {
        return;
    }
    for (const std::int32_t label : m_build.colourPanel->headerLabels) {
        m_window->SetBackgroundColour(label,
                                      m_window->PickerColour(m_build.colourPanel->headerPicker));
    }
}

void NameScoreApp::OnHeaderTextColourPicked() {
    if (!m_build.colourPanel) {
        return;
    }
    for (const std::int32_t label : m_build.colourPanel->headerLabels) {
        m_window->SetTextColour(label,
                                m_window->PickerColour(m_build.colourPanel->headerTextPicker));
    }
}

} // namespace namescore

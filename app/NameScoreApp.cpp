#include "NameScoreApp.h"

#include "ControlNumbers.h"
#include "Kit.h"
#include "Random.h"
#include "ScoreBands.h"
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
    // Caption-copy handlers share a name across boxes (the four header boxes); the box that
    // raised the event says which row of the build's table applies.
    for (const CaptionCopy& copy : m_build.captionCopies) {
        handlers.emplace(copy.handler, [this](const platform::Event& event) {
            OnCaptionEditChanged(event.control);
        });
    }
    return handlers;
}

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
    if (m_queriesRunning >= kNestedQueryLimit) {
        m_heldQueries.push_back(m_window->Content(kNameBox));
        return;
    }
    RunNameQuery();
    // The innermost query has returned: the clicks held meanwhile run here, in their order, at
    // the depth it freed. Clicks during their pauses are held behind them.
    while (!m_heldQueries.empty()) {
        if (!m_window->IsOpen()) {
            m_heldQueries.clear();
            break;
        }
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

std::int32_t NameScoreApp::DrawBiasedScore() const {
    std::int32_t score = 0;
    for (int i = 0; i < 100; ++i) {
        const std::int32_t k = platform::RandomInteger(1, 10);
        score = k == 1 ? platform::RandomInteger(96, 100) : platform::RandomInteger(70, 95);
    }
    for (int i = 0; i < 100; ++i) {
        const std::int32_t k = platform::RandomInteger(1, 10);
        score = k == 2 ? platform::RandomInteger(70, 75) : platform::RandomInteger(76, 95);
    }
    return score;
}

std::int32_t NameScoreApp::PauseLength() const {
    return platform::TextToInteger(m_window->Content(kDelayBox));
}

void NameScoreApp::RunNameQuery() {
    RunNameQuery(m_window->Content(kNameBox));
}

void NameScoreApp::RunNameQuery(const Text& content) {
    platform::Window& window = *m_window;
    ++m_queriesRunning;
    struct Leave {
        int& running;
        ~Leave() { --running; }
    } leave{m_queriesRunning};

    std::int32_t score = 0;
    if (m_build.draw == ScoreDraw::Biased) {
        score = DrawBiasedScore();
    }

    // The gender mark is the box's last character, whatever its width, so no character is
    // ever cut in half.
    const std::int32_t markLength = platform::LastCharacterLength(content);
    const Text mark = platform::RightBytes(content, markLength);

    if (m_build.sound == TypingSound::DuringQuery) {
        StartTypingSound();
    }

    platform::SeedRandomFromClock();
    if (m_build.draw == ScoreDraw::Uniform) {
        score = platform::RandomInteger(70, 100);
    }
    const Text scoreText = platform::IntegerToText(score) + TextFromUtf8(m_build.scoreSuffix);

    std::vector<Text> comments;
    comments.reserve(m_state->commentLists.size());
    for (const platform::TextList& list : m_state->commentLists) {
        const std::int32_t index =
            platform::RandomInteger(1, static_cast<std::int32_t>(list.size()));
        comments.push_back(index >= 1 && index <= static_cast<std::int32_t>(list.size())
                               ? list[static_cast<std::size_t>(index - 1)]
                               : Text());
    }

    Text gender;
    for (const char* word : {"女", "男"}) {
        if (mark == TextFromUtf8(word)) {
            gender = mark;
        }
    }
    const Text name = platform::LeftBytes(content, platform::TextLength(content) - markLength);

    // The row is found again by its handle at every write, since newer queries insert their
    // rows above it during the pauses.
    const auto list = [&window] { return window.List(kResultList); };
    const std::int32_t inserted =
        platform::InsertItem_SuperListboxEx(list(), 0, 1, std::nullopt, m_build.rowHeight);
    const platform::RowHandle handle = platform::RowHandleOf_SuperListboxEx(list(), inserted);
    const auto setText = [&](int column, const Text& text) {
        platform::SuperListboxEx* l = list();
        platform::SetItemTitle_SuperListboxEx(l, platform::RowIndexOf_SuperListboxEx(l, handle),
                                              column, text);
    };
    const auto setColour = [&](int column, const ColourSource& source) {
        const Argb colour = ReadColour(source);
        platform::SuperListboxEx* l = list();
        platform::SetItemFontColor_SuperListboxEx(l, platform::RowIndexOf_SuperListboxEx(l, handle),
                                                  column, colour);
    };

    setText(1, gender);
    setText(0, name);
    setColour(0, m_build.nameColour);
    setColour(1, m_build.nameColour);
    bool firstStage = true;
    for (const StatusStage& stage : m_build.statusStages) {
        for (const StatusWrite& write : stage) {
            setText(write.column, TextFromUtf8(write.text));
        }
        if (firstStage) {
            setColour(2, m_build.pendingColour);
            setColour(3, m_build.pendingColour);
            firstStage = false;
        }
        // The delay box is read afresh at every pause.
        WaitPumpingMessages(static_cast<std::int64_t>(PauseLength()));
    }

    for (std::size_t band = 0; band < m_build.bands.size(); ++band) {
        if (!BandHolds(m_build.bands[band], platform::TextToNumber(scoreText))) {
            continue;
        }
        setText(2, scoreText);
        setText(3, comments[band]);
        setColour(2, m_build.bands[band].colour);
        setColour(3, m_build.bands[band].colour);
        if (m_build.finalNameColour) {
            setColour(1, *m_build.finalNameColour);
            setColour(0, *m_build.finalNameColour);
        }
    }

    if (m_build.nameBox == NameBoxAfterQuery::Emptied) {
        window.SetContent(kNameBox, Text());
    }
    if (m_build.sound != TypingSound::None) {
        StopTypingSound();
    }
}

void NameScoreApp::OnCaptionEditChanged(std::int32_t edit) {
    for (const CaptionCopy& copy : m_build.captionCopies) {
        if (copy.edit == edit) {
            m_window->SetCaption(copy.label, m_window->Content(copy.edit));
        }
    }
}

void NameScoreApp::OnClearButtonClicked() {
    platform::DeleteItem_SuperListboxEx(m_window->List(kResultList), -1, 999);
}

void NameScoreApp::OnBackgroundColourPicked() {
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

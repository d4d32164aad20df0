// A program of the family started for a test on the real widgets: its window loaded, its
// creation handler run and the window shown, without the message loop (the test drives the
// events). Texts go in and come out as UTF-8.
#pragma once

#include "ControlNumbers.h"
#include "Kit.h"
#include "NameScoreApp.h"
#include "Text.h"
#include "Timer.h"

#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <string>

namespace testing_support {

struct RowView {
    std::array<std::string, 4> text;
    std::array<platform::Argb, 4> colour{};
    int height = 0;
};

class AppHarness {
public:
    explicit AppHarness(const namescore::BuildSettings& build) : m_app(build) {
        m_app.Start();
        m_app.Window().Show();
    }
    ~AppHarness() {
        if (m_app.Window().IsOpen()) {
            m_app.Window().Close();
        }
        platform::ResetWaits();
        platform::RunExitRoutines();
    }
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    namescore::NameScoreApp& App() { return m_app; }
    platform::Window& Window() { return m_app.Window(); }
    std::int32_t Number(const std::string& name) const { return m_app.Window().NumberOf(name); }

    void SetContent(std::int32_t control, const std::string& utf8) {
        Window().SetContent(control, platform::TextFromUtf8(utf8));
    }
    std::string Content(std::int32_t control) const {
        return platform::TextToUtf8(m_app.Window().Content(control));
    }
    std::string Caption(std::int32_t control) const {
        return platform::TextToUtf8(m_app.Window().Caption(control));
    }

    // Types text at the end of the box as an input method commits it: one change of content
    // per call.
    void Type(std::int32_t control, const std::string& utf8) {
        QWidget* widget = Window().ControlWidget(control);
        widget->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edit->end(false);
        }
        QInputMethodEvent event;
        event.setCommitString(QString::fromStdString(utf8));
        QCoreApplication::sendEvent(widget, &event);
    }

    void Click(std::int32_t control) {
        QTest::mouseClick(Window().ControlWidget(control), Qt::LeftButton);
    }
    // Presses the query button; returns the milliseconds until the press was handled.
    qint64 Query() {
        QElapsedTimer clock;
        clock.start();
        Click(namescore::kQueryButton);
        return clock.elapsed();
    }

    platform::SuperListboxEx* List() { return Window().List(namescore::kResultList); }
    int RowCount() { return platform::ItemCount_SuperListboxEx(List()); }
    RowView Row(int index) {
        RowView row;
        for (int c = 0; c < 4; ++c) {
            row.text[c] =
                platform::TextToUtf8(platform::ItemTitle_SuperListboxEx(List(), index, c));
            row.colour[c] = platform::ItemFontColor_SuperListboxEx(List(), index, c);
        }
        row.height = platform::ItemHeight_SuperListboxEx(List(), index);
        return row;
    }

    // Queries "张三男" with pauses of `delay` ms and, 40 ms into its first pause, "李四女": the
    // second query runs to its end inside the first one's pause. `duringNested` runs as the
    // second query starts; returns the older row as it stood 100 ms into the second query.
    RowView QueryWithAnotherInItsPause(const std::string& delay = "80",
                                       const std::function<void()>& duringNested = {}) {
        SetContent(namescore::kNameBox, "张三男");
        SetContent(namescore::kDelayBox, delay);
        RowView olderWhileNested;
        At(40, [&] {
            if (duringNested) {
                duringNested();
            }
            SetContent(namescore::kNameBox, "李四女");
            At(100, [&] { olderWhileNested = Row(1); });
            Query();
        });
        Query();
        return olderWhileNested;
    }

    // Runs `action` once, `ms` after now, from inside whatever pause is running then.
    void At(int ms, std::function<void()> action) {
        QTimer::singleShot(ms, &m_context, std::move(action));
    }

private:
    namescore::NameScoreApp m_app;
    QObject m_context;
};

} // namespace testing_support

// Queries nested inside each other's pauses, in every program: ten thousand clicks posted at
// once all complete in their order, the nesting stays within its limit and within the stack,
// and closing the window in the middle of it all ends every query and writes nothing more.
#include "AppHarness.h"
#include "RowChecks.h"
#include "builds/Builds.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <algorithm>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <pthread.h>
#include <vector>

namespace {

using namespace namescore;
using testing_support::AppHarness;
using testing_support::ExpectComplete;

// Posts a press and a release on the button, as a user's click arrives: handled whenever the
// event loop next gets to it, inside whatever pause is running then.
void PostClick(QWidget* button) {
    const QPointF at(button->width() / 2.0, button->height() / 2.0);
    const QPointF global = button->mapToGlobal(at);
    QCoreApplication::postEvent(button,
                                new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button,
                                new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// Watches the clicks that reach the query button: how many queries were running when each
// arrived, and where the stack stood.
class ClickWatch : public QObject {
public:
    explicit ClickWatch(AppHarness& h) : m_h(h) {
        h.Window().ControlWidget(kQueryButton)->installEventFilter(this);
    }
    int deepest = 0;
    std::size_t mostHeld = 0;
    std::vector<std::uintptr_t> stackAt;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            // The frame's own address, not a local's: with AddressSanitizer's checks for use
            // after return, locals live in frames on the heap.
            stackAt.push_back(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
            deepest = std::max(deepest, m_h.App().QueriesRunning());
            mostHeld = std::max(mostHeld, m_h.App().QueriesHeld());
        }
        return false;
    }

private:
    AppHarness& m_h;
};

QString NameOfClick(int i) {
    return QStringLiteral("查询%1").arg(i);
}
QString GenderOfClick(int i) {
    return i % 2 == 0 ? QStringLiteral("男") : QStringLiteral("女");
}

// Posts `count` clicks, each after a write of its own name into the name box, all before the
// first is handled; then a mark that the last of them has been handled out.
void PostNamedClicks(AppHarness& h, int count, QObject& context, bool& allHandledOut) {
    QWidget* button = h.Window().ControlWidget(kQueryButton);
    for (int i = 0; i < count; ++i) {
        QMetaObject::invokeMethod(
            &context,
            [&h, i] {
                const QString box = NameOfClick(i) + GenderOfClick(i);
                h.Window().SetContent(kNameBox, platform::TextFromUtf8(box.toStdString()));
            },
            Qt::QueuedConnection);
        PostClick(button);
    }
    allHandledOut = false;
    QMetaObject::invokeMethod(
        &context, [&allHandledOut] { allHandledOut = true; }, Qt::QueuedConnection);
}

// Handles events until every posted click has been handled out and no query is running or
// held any more, or the time is up.
bool RunToTheEnd(AppHarness& h, const bool& allHandledOut, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (allHandledOut && h.App().QueriesRunning() == 0 && h.App().QueriesHeld() == 0) {
            return true;
        }
    }
    return false;
}

class Nesting : public ::testing::TestWithParam<const BuildSettings*> {
protected:
    const BuildSettings& Build() const { return *GetParam(); }
};

TEST_P(Nesting, TenThousandClicksPostedDuringThePausesAllCompleteInTheirOrder) {
    constexpr int kClicks = 10'000;
    AppHarness h(Build());
    // Hidden: ten thousand repaints of the list would cost most of a minute of processor time
    // and check nothing here. Painting at the deepest nesting is part of the stack test below.
    h.Window().Widget()->hide();
    h.SetContent(kDelayBox, "1");
    ClickWatch watch(h);
    QObject context;
    bool allHandledOut = false;
    PostNamedClicks(h, kClicks, context, allHandledOut);
    ASSERT_TRUE(RunToTheEnd(h, allHandledOut, 100'000));

    EXPECT_EQ(watch.deepest, kNestedQueryLimit) << "nested up to the limit, and no deeper";
    EXPECT_GT(watch.mostHeld, 0u);
    ASSERT_EQ(h.RowCount(), kClicks) << "one row per click";
    // Rows go in at the top: the first click's is at the bottom.
    for (int row = 0; row < kClicks; ++row) {
        const int click = kClicks - 1 - row;
        SCOPED_TRACE(row);
        ExpectComplete(h, row, NameOfClick(click), GenderOfClick(click));
        if (HasFailure()) {
            return;
        }
    }
}

// Where the stack of this thread ends, and how large it is.
struct StackBounds {
    std::uintptr_t lowest = 0;
    std::size_t size = 0;
};

StackBounds ThisThreadsStack() {
    pthread_attr_t attributes;
    StackBounds bounds;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        void* lowest = nullptr;
        pthread_attr_getstack(&attributes, &lowest, &bounds.size);
        bounds.lowest = reinterpret_cast<std::uintptr_t>(lowest);
        pthread_attr_destroy(&attributes);
    }
    return bounds;
}

// Prints the figure, in this build (a sanitizer build makes frames much larger), and checks
// that the limit keeps the deepest nesting within half the stack.
TEST_P(Nesting, EachLevelCostsLittleStackAndTheLimitKeepsItWithinHalfTheStack) {
    AppHarness h(Build());
    h.SetContent(kDelayBox, "1");
    ClickWatch watch(h);
    QObject context;
    bool allHandledOut = false;
    PostNamedClicks(h, kNestedQueryLimit + 20, context, allHandledOut);
    ASSERT_TRUE(RunToTheEnd(h, allHandledOut, 60'000));
    ASSERT_EQ(watch.deepest, kNestedQueryLimit);

    // Between two clicks handled one level apart, the stack moved by one level's cost.
    std::vector<std::uintptr_t> steps;
    for (std::size_t i = 1; i < watch.stackAt.size(); ++i) {
        if (watch.stackAt[i] < watch.stackAt[i - 1]) {
            steps.push_back(watch.stackAt[i - 1] - watch.stackAt[i]);
        }
    }
    ASSERT_GE(steps.size(), static_cast<std::size_t>(kNestedQueryLimit / 2));
    const auto middle = static_cast<std::ptrdiff_t>(steps.size() / 2);
    std::nth_element(steps.begin(), steps.begin() + middle, steps.end());
    const std::uintptr_t perLevel = steps[steps.size() / 2];
    const std::uintptr_t deepest = *std::min_element(watch.stackAt.begin(), watch.stackAt.end());
    const StackBounds stack = ThisThreadsStack();
    ASSERT_GT(stack.size, 0u);
    const std::uintptr_t used = stack.lowest + stack.size - deepest;
    std::printf("%s: %zu bytes of stack a nesting level, %zu KiB in use %d deep, of %zu KiB\n",
                Build().programName.c_str(), static_cast<std::size_t>(perLevel),
                static_cast<std::size_t>(used / 1024), kNestedQueryLimit, stack.size / 1024);
    EXPECT_GT(perLevel, 0u);
    EXPECT_LT(used, stack.size / 2);
}

struct ListState {
    std::vector<std::array<std::string, 4>> rows;
    friend bool operator==(const ListState&, const ListState&) = default;
};

// Read through the list widget itself, which outlives the window's closing: the window's own
// accessors answer nothing once it is closed.
ListState StateOf(AppHarness& h) {
    auto* list = qobject_cast<platform::SuperListboxEx*>(h.Window().ControlWidget(kResultList));
    ListState state;
    for (int row = 0; row < list->Model().rowCount(); ++row) {
        std::array<std::string, 4> cells;
        for (int column = 0; column < 4; ++column) {
            cells[static_cast<std::size_t>(column)] = list->Model().Text(row, column).toStdString();
        }
        state.rows.push_back(cells);
    }
    return state;
}

TEST_P(Nesting, ClosingTheWindowInTheInnermostOfThreePausesEndsThemAllAndWritesNothingMore) {
    AppHarness h(Build());
    h.SetContent(kDelayBox, "5000");
    h.SetContent(kNameBox, "张三男");
    QLineEdit* nameBox = qobject_cast<QLineEdit*>(h.Window().ControlWidget(kNameBox));
    ListState atClose;
    QString nameBoxAtClose;
    std::vector<qint64> returned; // when each nested query returned, innermost first
    QElapsedTimer clock;
    clock.start();
    h.At(50, [&] {
        h.SetContent(kNameBox, "李四女");
        h.At(50, [&] {
            h.SetContent(kNameBox, "王五男");
            h.At(50, [&] {
                EXPECT_EQ(h.App().QueriesRunning(), 3);
                atClose = StateOf(h);
                nameBoxAtClose = nameBox->text();
                h.Window().Close();
            });
            h.Query();
            returned.push_back(clock.elapsed());
        });
        h.Query();
        returned.push_back(clock.elapsed());
    });
    h.Query();
    returned.push_back(clock.elapsed());

    ASSERT_EQ(returned.size(), 3u);
    for (const qint64 at : returned) {
        EXPECT_LT(at, 2000) << "every pause ended with the window";
    }
    EXPECT_EQ(h.App().QueriesRunning(), 0);
    ASSERT_EQ(atClose.rows.size(), 3u);
    EXPECT_EQ(StateOf(h), atClose) << "no query wrote to the list after the close";
    EXPECT_TRUE(nameBox->text() == nameBoxAtClose) << "nor to the name box";
}

TEST_P(Nesting, ClicksHeldPastTheLimitWhenTheWindowClosesAreDroppedAndAllEndsPromptly) {
    AppHarness h(Build());
    h.SetContent(kDelayBox, "5000");
    ClickWatch watch(h);
    QObject context;
    bool allHandledOut = false;
    PostNamedClicks(h, kNestedQueryLimit + 50, context, allHandledOut);
    ListState atClose;
    h.At(1500, [&] {
        EXPECT_EQ(h.App().QueriesRunning(), kNestedQueryLimit);
        EXPECT_EQ(h.App().QueriesHeld(), 50u);
        atClose = StateOf(h);
        h.Window().Close();
    });
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(RunToTheEnd(h, allHandledOut, 20'000));
    EXPECT_LT(clock.elapsed(), 4500) << "1.5 s in, the window closed and ended every pause";
    EXPECT_EQ(h.App().QueriesHeld(), 0u);
    ASSERT_EQ(atClose.rows.size(), static_cast<std::size_t>(kNestedQueryLimit));
    EXPECT_EQ(StateOf(h), atClose) << "the held clicks added no rows";
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, Nesting, ::testing::ValuesIn(AllBuilds()),
                         [](const ::testing::TestParamInfo<const BuildSettings*>& param) {
                             return testing_support::BuildLetter(param.param);
                         });

} // namespace

// Bad input in every program's name and delay boxes, on the real window: each gives a defined
// result and a complete row, a pause is as long as the box says, and the window stays live
// through a pause however long.
#include "AppHarness.h"
#include "RowChecks.h"
#include "WaitPumpingMessages.h"
#include "builds/Builds.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

using namespace namescore;
using testing_support::AppHarness;
using testing_support::ExpectComplete;
using testing_support::SplitAtGenderMark;

class BadInput : public ::testing::TestWithParam<const BuildSettings*> {
protected:
    const BuildSettings& Build() const { return *GetParam(); }
    int Stages() const { return static_cast<int>(Build().statusStages.size()); }
};

QLineEdit* Box(AppHarness& h, std::int32_t control) {
    return qobject_cast<QLineEdit*>(h.Window().ControlWidget(control));
}

// The user empties the box and types `text` into it, as an input method commits it.
void TypeInto(AppHarness& h, std::int32_t control, const QString& text) {
    h.SetContent(control, "");
    h.Type(control, text.toStdString());
}

// The user empties the box and pastes `text` into it with Ctrl+V.
void PasteInto(AppHarness& h, std::int32_t control, const QString& text) {
    h.SetContent(control, "");
    QLineEdit* box = Box(h, control);
    box->setFocus();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

struct DelayCase {
    const char* box;
    std::int32_t pause; // the milliseconds asked of the wait at each pause
};

// Read by the text-to-integer rule: the leading number, full-width digits and spaces folded,
// wrapping modulo 2^32. 99999999999 wraps to about fourteen days.
const DelayCase kDelays[] = {
    {"", 0},
    {"abc", 0},
    {"-5", -5},
    {"600ms", 600},
    {"６００", 600},
    {"　42", 42},
    {"2147483648", std::numeric_limits<std::int32_t>::min()},
    {"4294967896", 600},
    {"99999999999", 1215752191},
};

TEST_P(BadInput, TheDelayBoxAsksForThePauseItsTextReadsAsAndEveryRowCompletes) {
    AppHarness h(Build());
    int rows = 0;
    for (const DelayCase& c : kDelays) {
        SCOPED_TRACE(c.box);
        TypeInto(h, kDelayBox, QString::fromUtf8(c.box));
        ASSERT_EQ(h.App().PauseLength(), c.pause);
        // What the wait makes of it: a pause relative to now, or for 0 and less a due time
        // that is zero or an absolute time long past, which is no pause.
        const std::int64_t due = WaitDueTime(c.pause, std::nullopt);
        if (c.pause > 0) {
            EXPECT_EQ(due, -std::int64_t{c.pause} * 10'000);
        } else {
            EXPECT_GE(due, 0);
        }
        if (c.pause > 600) {
            continue; // the live window through such a pause is checked below
        }
        h.SetContent(kNameBox, "王五男");
        const qint64 elapsed = h.Query();
        const qint64 asked = std::int64_t{Stages()} * std::max(c.pause, 0);
        EXPECT_GE(elapsed, asked);
        EXPECT_LT(elapsed, asked + 2000);
        ASSERT_EQ(h.RowCount(), ++rows);
        ExpectComplete(h, 0, QStringLiteral("王五"), QStringLiteral("男"));
    }
}

TEST_P(BadInput, AHugePauseKeepsTheWindowLiveUntilTheWindowClosesAndEndsIt) {
    AppHarness h(Build());
    TypeInto(h, kDelayBox, QStringLiteral("99999999999"));
    h.SetContent(kNameBox, "张三男");
    const CaptionCopy& copy = Build().captionCopies.front();

    // A timer ticks through the pause, and the user types in a panel box and runs another
    // query in it; then closes the window.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&ticks] { ++ticks; });
    ticker.start(20);
    bool checked = false;
    h.At(100, [&] {
        EXPECT_EQ(h.App().QueriesRunning(), 1);
        EXPECT_EQ(h.Row(0).text[0], "张三");
        EXPECT_EQ(h.Row(0).text[2], Build().statusStages.front().front().text);
        TypeInto(h, copy.edit, QStringLiteral("仍在响应"));
        EXPECT_EQ(h.Caption(copy.label), "仍在响应");
        h.SetContent(kDelayBox, "0");
        h.SetContent(kNameBox, "李四女");
        h.Query();
        ASSERT_EQ(h.RowCount(), 2);
        ExpectComplete(h, 0, QStringLiteral("李四"), QStringLiteral("女"));
        EXPECT_EQ(h.Row(1).text[2], Build().statusStages.front().front().text)
            << "the long pause goes on, as long as the box said when it began";
        checked = true;
    });
    int ticksBeforeClose = -1;
    h.At(400, [&] {
        ticksBeforeClose = ticks;
        h.Window().Close();
    });
    const qint64 elapsed = h.Query();
    EXPECT_TRUE(checked);
    EXPECT_GE(ticksBeforeClose, 4) << "20 ms ticks over 400 ms";
    EXPECT_GE(elapsed, 400);
    EXPECT_LT(elapsed, 3000) << "closing the window ends the pause";
    EXPECT_EQ(h.App().QueriesRunning(), 0);
}

enum class Entry { Typed, Pasted };

struct NameCase {
    const char* what;
    QString text;
    Entry entry = Entry::Typed;
    std::optional<QString> held; // what the box holds after the entry, when not all of it
};

std::vector<NameCase> NameCases() {
    QString longName;
    for (int i = 0; i < 9999; ++i) {
        longName += QChar(0x4E00 + i % 20000);
    }
    QString longEmoji;
    for (int i = 0; i < 5000; ++i) {
        longEmoji += QString::fromUtf8(i % 2 == 0 ? "😀" : "🐉");
    }
    // One character more than the box takes, the last a surrogate pair that the box's length
    // of 32767 units cuts: the box keeps its first half, which the query's text leaves out.
    const QString overLong = QString(32766, QChar(u'名')) + QString::fromUtf8("😀");
    return {
        {"empty", {}},
        {"one byte", QStringLiteral("a")},
        {"one character", QStringLiteral("张")},
        {"the mark alone", QStringLiteral("男")},
        {"emoji name", QString::fromUtf8("😀🐉女")},
        {"emoji alone", QString::fromUtf8("😀")},
        {"10,000 characters", longName + QStringLiteral("女")},
        {"10,000 emoji", longEmoji},
        {"mixed scripts", QString::fromUtf8("Zhāng Иван 山田 محمد 김 😀男")},
        {"control characters", QString::fromUtf8("张\t三\x01\x1b\x7f男")},
        {"a NUL inside", QStringLiteral("张") + QChar(0) + QStringLiteral("三男")},
        {"pasted over two lines", QStringLiteral("张三\n男"), Entry::Pasted},
        {"pasted with CR LF", QStringLiteral("李四\r\n女"), Entry::Pasted},
        {"pasted with a line break at the end", QStringLiteral("王五男\n"), Entry::Pasted},
        {"pasted line break alone", QStringLiteral("\n"), Entry::Pasted},
        {"pasted beyond the box's length", overLong, Entry::Pasted, overLong.left(32767)},
    };
}

TEST_P(BadInput, EveryNameGivesARowOfExactlyWhatTheBoxHeld) {
    AppHarness h(Build());
    h.SetContent(kDelayBox, "0");
    QLineEdit* box = Box(h, kNameBox);
    int rows = 0;
    for (const NameCase& c : NameCases()) {
        SCOPED_TRACE(c.what);
        if (c.entry == Entry::Typed) {
            TypeInto(h, kNameBox, c.text);
        } else {
            PasteInto(h, kNameBox, c.text);
        }
        // Qt's line edit keeps pasted line breaks (it shows them as spaces) and cuts at its
        // length; that is what the query gets.
        const QString held = box->text();
        ASSERT_TRUE(held == c.held.value_or(c.text)) << "the box holds " << held.size() << " units";

        h.Query();
        ASSERT_EQ(h.RowCount(), ++rows) << "one row per query, none lost";
        const auto expected = SplitAtGenderMark(held);
        ExpectComplete(h, 0, expected.name, expected.gender);
        if (Build().nameBox == NameBoxAfterQuery::Kept) {
            EXPECT_TRUE(box->text() == held);
        } else {
            EXPECT_TRUE(box->text().isEmpty());
        }
        // The list draws whatever it holds.
        EXPECT_FALSE(h.List()->grab().isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(AllBuilds, BadInput, ::testing::ValuesIn(AllBuilds()),
                         [](const ::testing::TestParamInfo<const BuildSettings*>& param) {
                             return testing_support::BuildLetter(param.param);
                         });

} // namespace

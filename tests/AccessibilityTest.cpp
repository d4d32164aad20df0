// What assistive tools and keyboard users meet in every program's window: controls named by what
// the window shows, the window skin left out, the focus starting in the name box, Tab in reading
// order, and the program's icon on the window. The same, over the real accessibility bus and
// under a window manager, is tests/e2e/accessibility.sh.
#include "kit/Accessibility.h"

#include "AppHarness.h"
#include "ControlNumbers.h"
#include "builds/Builds.h"
#include "kit/Controls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using namescore::AllBuilds;
using namescore::BuildSettings;
using platform::ControlKind;
using testing_support::AppHarness;

// ReadingOrder on a few layouts; each case lists the places and the order a reader meets them.
struct OrderCase {
    const char* layout;
    // Each place is x, y, width, height in one shared coordinate system.
    std::vector<QRect> places;
    // Indices into `places` in the order they are read, not a rank per place: {1, 2, 0} means
    // place 1 is read first, then place 2, then place 0.
    std::vector<std::size_t> order;
};

// Places whose horizontal extents overlap, directly or through a third place, form one column, and
// a column is read to its end before the next one to its right. Within a column, a place joins the
// current line while its top is not below the middle of the line's first place. With a first place
// at top 10 and height 40 the middle is 30: a top of 12 stays on the line and is ordered by x, a
// top of 31 opens the next line.
TEST(ReadingOrder, ColumnsLeftToRightEachLineByLineFromTheTop) {
    const OrderCase cases[] = {
        {"nothing", {}, {}},
        {"one column, given bottom up",
         {{0, 200, 50, 20}, {0, 100, 50, 20}, {0, 0, 50, 20}},
         {2, 1, 0}},
        {"tops a little apart stay one line, read from the left",
         {{100, 12, 150, 40}, {300, 10, 80, 40}, {0, 100, 400, 20}},
         {0, 1, 2}},
        {"a top below the middle of the line's first place starts the next line",
         {{100, 31, 150, 40}, {300, 10, 80, 40}, {0, 100, 400, 20}},
         {1, 0, 2}},
        {"a panel right of the main area comes after all of it, though it starts higher",
         {{600, 0, 90, 40},
          {120, 150, 230, 40},
          {380, 150, 90, 40},
          {0, 200, 570, 700},
          {600, 300, 90, 40}},
         {1, 2, 3, 0, 4}},
        {"a wide control bridges two narrow ones into one column",
         {{0, 100, 40, 20}, {60, 0, 40, 20}, {0, 50, 100, 20}},
         {1, 2, 0}},
        {"boxes side by side in the panel, row after row",
         {{664, 392, 64, 32},
          {592, 392, 72, 32},
          {664, 360, 64, 32},
          {592, 360, 72, 32},
          {592, 456, 136, 136}},
         {3, 2, 1, 0, 4}},
        {"edges that touch do not join columns", {{100, 0, 50, 20}, {0, 50, 100, 20}}, {1, 0}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.layout);
        // Comparing whole vectors also fails on a place left out or returned twice, and the first
        // case requires an empty result for empty input.
        EXPECT_EQ(platform::ReadingOrder(c.places), c.order);
    }
}

// True for a name made up of a control kind, an optional EX and a number, such as 标签EX3 or 按钮1.
// The pattern is anchored at both ends, so a caption that merely contains one of these words does
// not match.
bool IsInternalName(const QString& name) {
    static const QRegularExpression internal(
        QStringLiteral("^(按钮|标签|编辑框|超级列表框|窗口|选色板)(EX)?[0-9]+$"));
    return internal.match(name).hasMatch();
}

// The text a label or button shows; empty for any other widget, edit boxes included, and for null.
QString CaptionOf(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    return {};
}

TEST(Accessibility, EveryControlIsAnnouncedByWhatTheWindowShowsAndTheSkinNotAtAll) {
    for (const BuildSettings* build : AllBuilds()) {
        SCOPED_TRACE(build->programName);
        AppHarness h(*build);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(h.Window().Widget());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->role(), QAccessible::Window);
        EXPECT_EQ(window->text(QAccessible::Name).toStdString(), build->window.title);

        std::set<QObject*> announced;
        // Collects the window's direct accessible children by their object. The index check makes
        // child() and indexOfChild() inverses, so a child listed at two positions would fail here
        // even though the set holds it once.
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(window->indexOfChild(child), i);
            announced.insert(child->object());
        }
        for (const platform::ControlDef& control : build->window.controls) {
            SCOPED_TRACE(control.name);
            QWidget* widget = h.Window().ControlWidget(control.number);
            if (control.kind == ControlKind::WindowEx) {
                EXPECT_EQ(announced.count(widget), 0u) << "the skin draws nothing";
                // The checks below need an accessible child, which the skin must not be.
                continue;
            }
            ASSERT_EQ(announced.count(widget), 1u);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            const QString name = accessible->text(QAccessible::Name);
            // An empty name would pass the internal-name check, so it is ruled out separately.
            EXPECT_FALSE(name.isEmpty());
            EXPECT_FALSE(IsInternalName(name)) << name.toStdString();
            if (control.kind == ControlKind::LabelEx || control.kind == ControlKind::ButtonEx) {
                EXPECT_EQ(name, CaptionOf(widget)) << "announced by its caption";
            }
            if (!control.labelledBy.empty()) {
                // `labelledBy` holds the name of another control; it is resolved to that control's
                // number, and the caption shown there must be this control's name.
                const std::int32_t caption = h.Number(control.labelledBy);
                EXPECT_EQ(name, CaptionOf(h.Window().ControlWidget(caption)));
            }
            if (control.kind == ControlKind::ColorPickEx) {
                EXPECT_EQ(accessible->role(), QAccessible::ColorChooser);
                EXPECT_TRUE(accessible->text(QAccessible::Description).contains(QLatin1Char('#')));
                // A tool sets the colour through the value interface, as a pick would.
                QAccessibleValueInterface* value = accessible->valueInterface();
                ASSERT_NE(value, nullptr);
                // The value is a plain RGB number without alpha: 0x12AB34 reads back as 0x12AB34
                // from the interface, as 0xFF12AB34 from the window, and as lower-case "#12ab34"
                // in the text.
                value->setCurrentValue(0x12AB34);
                EXPECT_EQ(h.Window().PickerColour(control.number), 0xFF12AB34u);
                EXPECT_EQ(value->currentValue().toInt(), 0x12AB34);
                EXPECT_EQ(accessible->text(QAccessible::Value).toStdString(), "#12ab34");
                // The nearest values on either side of the accepted range 0 to 0xFFFFFF.
                value->setCurrentValue(-1);
                value->setCurrentValue(0x1000000);
                EXPECT_EQ(h.Window().PickerColour(control.number), 0xFF12AB34u)
                    << "out of range: no change";
            }
        }
        const auto nameOf = [&](std::int32_t control) {
            return QAccessible::queryAccessibleInterface(h.Window().ControlWidget(control))
                ->text(QAccessible::Name)
                .toStdString();
        };
        // Literal names, the same in every build; the loop above only compares a name with
        // captions read from the widgets.
        EXPECT_EQ(nameOf(namescore::kQueryButton), "在线查询");
        EXPECT_EQ(nameOf(namescore::kDelayBox), "延时调整毫秒");
        EXPECT_EQ(nameOf(namescore::kNameBox), "名字+性别");
    }
}

// Setting the value must also run the program's handler: after 0xEE3F4D is set, every header label
// has to show the opaque 0xFFEE3F4D. The build used must have a colour panel.
TEST(Accessibility, APickerSetThroughItsValueRaisesItsEventAsAPickWould) {
    AppHarness h(namescore::NamescoreB());
    const namescore::ColourPanel& panel = *h.App().Build().colourPanel;
    QAccessible::queryAccessibleInterface(h.Window().ControlWidget(panel.headerTextPicker))
        ->valueInterface()
        ->setCurrentValue(0xEE3F4D);
    for (const std::int32_t label : panel.headerLabels) {
        EXPECT_EQ(qobject_cast<platform::LabelEx*>(h.Window().ControlWidget(label))->TextColour(),
                  0xFFEE3F4Du);
    }
}

TEST(Accessibility, ACaptionBoxIsCalledAfterItsLabelAndFollowsItsCaption) {
    for (const BuildSettings* build : AllBuilds()) {
        SCOPED_TRACE(build->programName);
        AppHarness h(*build);
        // Without this, a build with no caption copies would pass with nothing checked.
        ASSERT_FALSE(build->captionCopies.empty());
        for (const namescore::CaptionCopy& copy : build->captionCopies) {
            QWidget* box = h.Window().ControlWidget(copy.edit);
            EXPECT_EQ(box->accessibleName().toStdString(), h.Caption(copy.label));
            h.Type(copy.edit, "甲");
            EXPECT_EQ(box->accessibleName().toStdString(), h.Caption(copy.label));
            // The check before this would also hold if neither name nor caption had changed;
            // comparing the caption with the box's content, now ending in 甲, shows that the typing
            // reached both.
            EXPECT_EQ(h.Caption(copy.label), h.Content(copy.edit));
        }
    }
}

TEST(Accessibility, TheFocusStartsInTheNameBoxWithItsTextSelectedAndTabReadsThePlaces) {
    for (const BuildSettings* build : AllBuilds()) {
        SCOPED_TRACE(build->programName);
        AppHarness h(*build);
        QWidget* top = h.Window().Widget();
        auto* nameBox = qobject_cast<QLineEdit*>(h.Window().ControlWidget(namescore::kNameBox));
        ASSERT_NE(nameBox, nullptr);
        // focusWidget() gives the window's own focus child, so the check does not depend on the
        // window being active.
        EXPECT_EQ(top->focusWidget(), nameBox);
        EXPECT_EQ(nameBox->selectedText().toStdString(), "你的名字") << "typing replaces it";

        // The chain from the name box visits every control that takes Tab once, in reading
        // order of the places: the query button next, then on down the window.
        std::vector<QWidget*> focusable;
        // Runs parallel to `focusable`: places[i] belongs to focusable[i], which lets the indices
        // from ReadingOrder pick the widgets below.
        std::vector<QRect> places;
        for (const platform::ControlDef& control : build->window.controls) {
            QWidget* widget = h.Window().ControlWidget(control.number);
            if ((widget->focusPolicy() & Qt::TabFocus) != 0) {
                focusable.push_back(widget);
                places.push_back(widget->geometry());
            }
        }
        std::vector<QWidget*> expected;
        for (const std::size_t i : platform::ReadingOrder(places)) {
            expected.push_back(focusable[i]);
        }
        // The walk starts at the name box, so matching `expected` also requires the name box to
        // come first in reading order.
        std::vector<QWidget*> chain{nameBox};
        // Qt's focus chain is a ring, so the walk normally ends back at the name box; the size
        // limit stops it if controls keep repeating without reaching it.
        for (QWidget* w = nameBox->nextInFocusChain(); w != nameBox && chain.size() < 100;
             w = w->nextInFocusChain()) {
            // The ring also passes through widgets that Tab skips; only the controls gathered
            // above count.
            if (std::find(focusable.begin(), focusable.end(), w) != focusable.end()) {
                chain.push_back(w);
            }
        }
        EXPECT_EQ(chain, expected);
        ASSERT_GE(chain.size(), 2u);
        EXPECT_EQ(chain[1], h.Window().ControlWidget(namescore::kQueryButton));
    }
}

TEST(Accessibility, EveryWindowCarriesTheProgramsIcon) {
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(128, 128)));
    const QImage small = icon.pixmap(QSize(32, 32)).toImage();
    // QIcon may return a pixmap smaller than asked for, so the size is checked.
    EXPECT_EQ(small.size(), QSize(32, 32));
    for (const BuildSettings* build : AllBuilds()) {
        SCOPED_TRACE(build->programName);
        AppHarness h(*build);
        // Copies of a QIcon share their cache key, so equal keys mean the window carries the
        // application's icon itself, not a similar one.
        EXPECT_EQ(h.Window().Widget()->windowIcon().cacheKey(), icon.cacheKey());
    }
}

} // namespace

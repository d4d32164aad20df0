// The form: loading windows from definitions, binding handlers, events as direct calls, and
// controls that fall silent once their window is closed.
#include "Form.h"

#include "Kit.h"
#include "Timer.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::ControlKind;
using platform::HandlerTable;
using platform::LoadError;
using platform::WindowDef;

// The numbers differ from the controls' positions: tests that edit a definition use controls[0]
// for the edit box, [1] for the label and [2] for the list, while a loaded window is addressed by
// number.
constexpr std::int32_t kEdit = 11;
constexpr std::int32_t kLabel = 12;
constexpr std::int32_t kList = 13;

// A smallest useful window, returned by value so that each test can spoil its own copy. It refers
// to two handlers, "Created" for the window and "Changed" for the edit box, and loading it needs a
// table that has both.
WindowDef SmallWindow() {
    platform::ListDef list{{{"名字", 100, {"微软雅黑", 16, true}, {"微软雅黑", 16, false}},
                            {"评分", 80, {"微软雅黑", 16, true}, {"微软雅黑", 16, false}}},
                           true,
                           30};
    return {77,
            "小窗口",
            {10, 10, 300, 300},
            "Created",
            {
                {ControlKind::EditboxEx,
                 "编辑框A",
                 kEdit,
                 {0, 0, 100, 30},
                 "初始",
                 {},
                 {},
                 {},
                 platform::Skin::KitDefault,
                 {},
                 "Changed"},
                {ControlKind::LabelEx, "标签A", kLabel, {0, 40, 100, 30}, "标签"},
                {ControlKind::SuperListboxEx,
                 "列表A",
                 kList,
                 {0, 80, 200, 200},
                 "",
                 {},
                 {},
                 {},
                 platform::Skin::KitDefault,
                 list},
            }};
}

// An empty result means that the window loaded. The callers search the message for a name, and a
// search in an empty string finds nothing, so a definition that is wrongly accepted fails them
// too.
std::string LoadErrorOf(const WindowDef& definition, const HandlerTable& handlers) {
    try {
        platform::LoadWindow(definition, handlers);
    } catch (const LoadError& error) {
        return error.what();
    }
    return "";
}

TEST(Form, TheCreationHandlerRunsInsideTheLoadBeforeTheWindowShows) {
    bool ranHidden = false;
    int changes = 0;
    // "Created" runs while LoadWindow is still working, before `window` below has a value, so the
    // handler can rely only on its event. It records the window's number; that the window is not
    // yet visible is checked after the load.
    HandlerTable handlers{
        {"Created", [&](const platform::Event& event) { ranHidden = event.window == 77; }},
        {"Changed", [&](const platform::Event&) { ++changes; }},
    };
    auto window = platform::LoadWindow(SmallWindow(), handlers);
    EXPECT_TRUE(ranHidden);
    EXPECT_FALSE(window->Widget()->isVisible());
    // Later tests depend on this: their change handlers use a window pointer that is set only
    // after loading.
    EXPECT_EQ(changes, 0) << "loading sets initial texts without raising change events";
    EXPECT_EQ(platform::TextToUtf8(window->Content(kEdit)), "初始");
    EXPECT_EQ(window->Widget()->windowTitle().toStdString(), "小窗口");
}

// What changes an edit box's content, and whether that raises its change event: every edit but
// the program's own write does, a user's or an assistive tool's for the user.
struct EditSource {
    const char* name;
    // Changes the box, which holds "张三" with the focus and the cursor at its end.
    std::function<void(platform::Window&, QLineEdit*)> edit;
    // The content expected afterwards; where an event is due, also what the handler must read from
    // the box during the last one.
    const char* after;
    bool raisesEvent;
};

// Null when the box has no accessible interface or that interface offers no text editing. The
// change-event test asserts that it is present before any table entry uses it.
QAccessibleEditableTextInterface* EditableText(QLineEdit* box) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    return accessible == nullptr ? nullptr : accessible->editableTextInterface();
}

// Plays a drag and its drop without a real mouse. sendEvent delivers at once, so the mime data can
// live on the stack.
void Drop(QLineEdit* box, const QString& text) {
    QMimeData data;
    data.setText(text);
    // Two pixels inside the right edge lies beyond the short text, so the drop lands after its
    // last character and 张三 becomes 张三男.
    const QPointF end(box->width() - 2, box->height() / 2.0);
    QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &enter);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &drop);
}

// Each entry starts from a fresh window, so the order does not matter and a new way of editing
// needs only a new row.
const EditSource kEditSources[] = {
    {"a key press", [](platform::Window&, QLineEdit* box) { QTest::keyClick(box, Qt::Key_A); },
     "张三a", true},
    {"backspace",
     [](platform::Window&, QLineEdit* box) { QTest::keyClick(box, Qt::Key_Backspace); }, "张",
     true},
    {"an input-method commit",
     [](platform::Window&, QLineEdit* box) {
         // A commit brings finished text without any key press, which is how Chinese names are
         // normally entered; a handler tied to key events alone would miss it.
         QInputMethodEvent typed;
         typed.setCommitString(QStringLiteral("男"));
         QCoreApplication::sendEvent(box, &typed);
     },
     "张三男", true},
    {"a paste",
     [](platform::Window&, QLineEdit* box) {
         QGuiApplication::clipboard()->setText(QStringLiteral("女"));
         box->paste();
     },
     "张三女", true},
    {"a cut",
     [](platform::Window&, QLineEdit* box) {
         // Selects the first character only, so cutting 张 leaves 三.
         box->setSelection(0, 1);
         box->cut();
     },
     "三", true},
    {"undo",
     [](platform::Window&, QLineEdit* box) {
         // Something has to be typed first, to have a step to undo. The key press raises an event
         // of its own, in which the handler reads 张三a; since the last reading must be 张三, that
         // event cannot stand in for the one from the undo.
         QTest::keyClick(box, Qt::Key_A);
         box->undo();
     },
     "张三", true},
    {"redo",
     [](platform::Window&, QLineEdit* box) {
         // The last reading before the redo is 张三, from the undo, so only an event raised by the
         // redo itself can make it 张三a again.
         QTest::keyClick(box, Qt::Key_A);
         box->undo();
         box->redo();
     },
     "张三a", true},
    {"a drop", [](platform::Window&, QLineEdit* box) { Drop(box, QStringLiteral("男")); }, "张三男",
     true},
    {"an assistive tool setting the text",
     [](platform::Window&, QLineEdit* box) { EditableText(box)->replaceText(0, 2, "李四"); },
     "李四", true},
    {"an assistive tool inserting",
     [](platform::Window&, QLineEdit* box) { EditableText(box)->insertText(2, "女"); }, "张三女",
     true},
    {"an assistive tool deleting",
     [](platform::Window&, QLineEdit* box) { EditableText(box)->deleteText(0, 1); }, "三", true},
    {"the program's write",
     [](platform::Window& window, QLineEdit*) {
         window.SetContent(kEdit, platform::TextFromUtf8("王五"));
     },
     "王五", false},
};

TEST(Form, EveryEditButTheProgramsOwnWriteRaisesTheChangeEventBeforeItReturns) {
    for (const EditSource& source : kEditSources) {
        SCOPED_TRACE(source.name);
        std::vector<std::string> seen;
        // The handler needs the window to read the box, but the table must exist before the window
        // does. The pointer is null during the load, which is harmless only as long as loading
        // raises no change event.
        platform::Window* self = nullptr;
        HandlerTable handlers{
            {"Created", [](const platform::Event&) {}},
            {"Changed",
             [&](const platform::Event& event) {
                 EXPECT_EQ(event.control, kEdit);
                 seen.push_back(platform::TextToUtf8(self->Content(kEdit)));
             }},
        };
        auto window = platform::LoadWindow(SmallWindow(), handlers);
        self = window.get();
        window->Show();
        // This write clears the way for the case and is itself the kind that must stay silent; an
        // event here would spoil the count that follows.
        window->SetContent(kEdit, platform::TextFromUtf8("张三"));
        ASSERT_TRUE(seen.empty()) << "the program's write that sets the case up";
        auto* box = qobject_cast<QLineEdit*>(window->ControlWidget(kEdit));
        ASSERT_NE(box, nullptr);
        // The entries for assistive tools use this pointer unchecked, so its absence must stop the
        // test here.
        ASSERT_NE(EditableText(box), nullptr);
        box->setFocus();
        // Moves the cursor to the end without selecting anything; with a selection, the first key
        // press or paste would replace the text instead of adding to it.
        box->end(false);

        source.edit(*window, box);
        EXPECT_EQ(platform::TextToUtf8(window->Content(kEdit)), source.after);
        if (source.raisesEvent) {
            // No event loop runs between the edit and this check, so an event that was merely
            // queued would not have arrived and would count as a failure. The number of events is
            // left open, because undo and redo include the typing before them.
            EXPECT_FALSE(seen.empty()) << "handled before the edit returned";
            // EXPECT_FALSE does not leave the test, and back() on an empty vector is undefined.
            if (!seen.empty()) {
                EXPECT_EQ(seen.back(), source.after) << "the handler reads the new content";
            }
        } else {
            EXPECT_TRUE(seen.empty());
        }
    }
}

TEST(Form, ADefinitionTheProgramCannotHonourFailsNamingWhat) {
    const HandlerTable handlers{{"Created", [](const platform::Event&) {}}};
    // The edit box binds "Changed", which this table lacks.
    const std::string missing = LoadErrorOf(SmallWindow(), handlers);
    // The message must name both the handler and the control that binds it, so that the faulty
    // definition can be found from the text alone.
    EXPECT_NE(missing.find("Changed"), std::string::npos) << missing;
    EXPECT_NE(missing.find("编辑框A"), std::string::npos) << missing;

    // From here on the table is complete, so each definition below has exactly one thing wrong and
    // the error cannot come from the absent "Changed".
    HandlerTable all = handlers;
    all.emplace("Changed", [](const platform::Event&) {});
    WindowDef repeated = SmallWindow();
    // The label takes the edit box's number, 11. The error names the label, the second control to
    // claim it.
    repeated.controls[1].number = kEdit;
    EXPECT_NE(LoadErrorOf(repeated, all).find("标签A"), std::string::npos);

    WindowDef noColumns = SmallWindow();
    // A list control without its list definition has no columns to build.
    noColumns.controls[2].list.reset();
    EXPECT_NE(LoadErrorOf(noColumns, all).find("列表A"), std::string::npos);

    WindowDef boundLabel = SmallWindow();
    // The handler exists in the table, so the refusal is about the label: a binding on it is an
    // error, not something to be ignored.
    boundLabel.controls[1].handler = "Changed";
    EXPECT_NE(LoadErrorOf(boundLabel, all).find("标签A"), std::string::npos);

    // A control named after a caption that the window lacks, or after a control that has none.
    WindowDef missingCaption = SmallWindow();
    // No control has this name, so the message repeats the name that was looked up.
    missingCaption.controls[0].labelledBy = "标签Z";
    EXPECT_NE(LoadErrorOf(missingCaption, all).find("标签Z"), std::string::npos);
    WindowDef captionless = SmallWindow();
    // This control does exist, but a list has no caption to lend, so finding the name is not
    // enough.
    captionless.controls[0].labelledBy = "列表A";
    EXPECT_NE(LoadErrorOf(captionless, all).find("列表A"), std::string::npos);

    WindowDef noCreation = SmallWindow();
    // The window's own handler is looked up like those of the controls.
    noCreation.createdHandler = "Missing";
    EXPECT_NE(LoadErrorOf(noCreation, all).find("Missing"), std::string::npos);
}

TEST(Form, ControlsOfAClosedWindowReadEmptyAndIgnoreWrites) {
    HandlerTable handlers{{"Created", [](const platform::Event&) {}},
                          {"Changed", [](const platform::Event&) {}}};
    auto window = platform::LoadWindow(SmallWindow(), handlers);
    window->Show();
    platform::SuperListboxEx* list = window->List(kList);
    // Shows that the list accepts rows while the window is open, so the -1 after closing is a
    // result of the closing. The pointer is not used again once the window is closed.
    ASSERT_EQ(platform::InsertItem_SuperListboxEx(list, 0, 1, std::nullopt, 40), 0);
    window->Close();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(platform::WaitsEnded()) << "closing ends the pending pauses";
    // The ended state outlives the window, so it is reset here for the sake of pauses in later
    // tests; the check above has to come first.
    platform::ResetWaits();
    EXPECT_EQ(window->Content(kEdit), "");
    // The caption was 标签 before closing. Reading empty afterwards shows both that this write was
    // dropped and that the old text is no longer given out.
    window->SetCaption(kLabel, "x");
    EXPECT_EQ(window->Caption(kLabel), "");
    EXPECT_EQ(window->List(kList), nullptr);
    // The list operations take the closed window's null list without complaint.
    EXPECT_EQ(platform::InsertItem_SuperListboxEx(nullptr, 0, 1, std::nullopt, 40), -1);
    platform::SetItemTitle_SuperListboxEx(nullptr, 0, 0, "x");
    platform::DeleteItem_SuperListboxEx(nullptr, -1, 999);
}

TEST(Form, RowHandlesFollowTheirRowsAndFindNothingOnceRemoved) {
    HandlerTable handlers{{"Created", [](const platform::Event&) {}},
                          {"Changed", [](const platform::Event&) {}}};
    auto window = platform::LoadWindow(SmallWindow(), handlers);
    platform::SuperListboxEx* list = window->List(kList);
    // The handle is taken from the index the insertion has just returned, while that index is
    // still right; the next insertion at 0 already moves this row to 1.
    const auto first = platform::RowHandleOf_SuperListboxEx(
        list, platform::InsertItem_SuperListboxEx(list, 0, 1, std::nullopt, 40));
    const auto second = platform::RowHandleOf_SuperListboxEx(
        list, platform::InsertItem_SuperListboxEx(list, 0, 1, std::nullopt, 40));
    EXPECT_EQ(platform::RowIndexOf_SuperListboxEx(list, second), 0);
    EXPECT_EQ(platform::RowIndexOf_SuperListboxEx(list, first), 1);
    // Rows put in the middle and at the end leave the handles right.
    const auto middle = platform::RowHandleOf_SuperListboxEx(
        list, platform::InsertItem_SuperListboxEx(list, 1, 1, std::nullopt, 40));
    // An index past the end appends. This adds two rows of height 25, at 3 and 4, and the handle
    // belongs to the first of them. The order is now second, middle, first, last and one row more.
    const auto last = platform::RowHandleOf_SuperListboxEx(
        list, platform::InsertItem_SuperListboxEx(list, 99, 2, std::nullopt, 25));
    EXPECT_EQ(platform::RowIndexOf_SuperListboxEx(list, middle), 1);
    EXPECT_EQ(platform::RowIndexOf_SuperListboxEx(list, first), 2);
    EXPECT_EQ(platform::RowIndexOf_SuperListboxEx(list, last), 3);
    EXPECT_EQ(platform::ItemHeight_SuperListboxEx(list, 4), 25);
    // Removes one row starting at index 1, which is `middle`; `first` moves up from 2 to 1.
    platform::DeleteItem_SuperListboxEx(list, 1, 1);
    EXPECT_EQ(platform::RowIndexOf_SuperListboxEx(list, middle), -1);
    EXPECT_EQ(platform::RowIndexOf_SuperListboxEx(list, first), 1);
    // An index of -1 empties the list, and a count above the number of rows, here 999 against 4,
    // is accepted.
    platform::DeleteItem_SuperListboxEx(list, -1, 999);
    EXPECT_EQ(platform::ItemCount_SuperListboxEx(list), 0);
    // This row was never deleted singly, so its handle shows that clearing the list ends handles
    // as well.
    EXPECT_EQ(platform::RowIndexOf_SuperListboxEx(list, second), -1);
    // Cells outside the list are not there: writes do nothing, reads give nothing.
    platform::SetItemTitle_SuperListboxEx(list, 0, 0, "x");
    // The list is empty by now and has only two columns, so both the row and the column are out of
    // range.
    platform::SetItemFontColor_SuperListboxEx(list, 5, 9, 0xFF000000);
    EXPECT_EQ(platform::ItemTitle_SuperListboxEx(list, 0, 0), "");
}

} // namespace

// The form: the program's start and end, windows loaded from their definitions, the controls'
// numbered properties, and the message loop.
//
// Start-up: StartProgram makes the application object and calls the program's entry routine,
// which loads its start window (the creation event runs inside the load) and runs the message
// loop; when the entry routine returns, the exit list runs and the program ends.
//
// Controls are reached through their window by number, at the moment a handler runs. Once the
// window has been closed every read gives an empty value and every write does nothing, so code
// that was paused when the user closed the window can finish without touching dead controls.
//
// Events are direct calls on the UI thread: a handler runs before the kit's notification
// returns. An edit box's content-changed event follows every change of its content but the
// program's own writes (SetContent): the user's edits, and those an assistive tool makes for
// the user. Loading a window raises no content-changed or colour-changed events: each control
// shows its definition's initial state until the user changes it.
//
// The keyboard focus starts on the first control a reader meets, and Tab follows the reading
// order of the controls' places (kit/Accessibility.h). Assistive tools read what the window
// shows, never a definition's internal control names.
#pragma once

#include "Text.h"
#include "WindowDefinition.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

class QWidget;

namespace platform {

class SuperListboxEx;

// What the kit passes with an event: the window and the control that raised it.
struct Event {
    std::int32_t window = 0;
    std::int32_t control = 0;
};
using Handler = std::function<void(const Event&)>;
using HandlerTable = std::unordered_map<std::string, Handler>;

// A definition names a kind, handler or property the loader cannot honour.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::int32_t Number() const;
    bool IsOpen() const;
    void Show();
    void Close();

    // Edit box content.
    Text Content(std::int32_t control) const;
    void SetContent(std::int32_t control, const Text& text);
    // Caption of a label or button.
    Text Caption(std::int32_t control) const;
    void SetCaption(std::int32_t control, const Text& text);
    // Assistive tools call `control` by the current caption of `caption`, a label or button that
    // the window shows with it. Throws LoadError when either is missing or `caption` has none.
    void SetLabelledBy(std::int32_t control, std::int32_t caption);
    // LabelEx colours (ARGB).
    void SetBackgroundColour(std::int32_t control, Argb colour);
    void SetTextColour(std::int32_t control, Argb colour);
    // Background of a SuperListboxEx or WindowEx, as the four bytes of the colour,
    // least significant first (blue, green, red, alpha).
    void SetBackgroundBytes(std::int32_t control, const ByteSet& bytes);
    // Current colour of a ColorPickEx (ARGB).
    Argb PickerColour(std::int32_t control) const;
    SuperListboxEx* List(std::int32_t control) const;

    // For tests and tools: the control's number by name (LoadError when there is none) and
    // the Qt widgets.
    std::int32_t NumberOf(const std::string& name) const;
    QWidget* Widget() const;
    QWidget* ControlWidget(std::int32_t control) const;

private:
    friend std::unique_ptr<Window> LoadWindow(const WindowDef&, const HandlerTable&);
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// Builds the window and its controls, binds the handlers, and runs the creation handler before
// it returns. The window is not shown yet. Throws LoadError naming what it could not honour.
std::unique_ptr<Window> LoadWindow(const WindowDef& definition, const HandlerTable& handlers);

// Shows the window and dispatches events until it is closed.
void RunMessageLoop(Window& window);

// Creates the application object, runs `entry`, then the exit list; returns entry's result.
// When the X display that Qt would open cannot be reached, it prints one line naming it and
// returns 1 instead, with no application object, entry or exit list.
int StartProgram(int& argc, char** argv, const std::function<int()>& entry);

// Sets up what the platform's services need: font faces for the names that definitions use,
// the kit's accessibility, and the program's icon for its windows: the images that the program
// carries among its Qt resources in kProgramIconFolder. StartProgram calls it; tests that build
// their own application object call it too.
void InitialiseRuntime();
inline constexpr const char* kProgramIconFolder = ":/namescore/icon";

// Routines run once when the program ends, in the order they were added.
void AddExitRoutine(std::function<void()> routine);
void RunExitRoutines();

// The folder of the program file, without a trailing separator.
Text ProgramFolder();

} // namespace platform

#include "Form.h"

#include "TextCodec.h"
#include "Timer.h"
#include "kit/Accessibility.h"
#include "kit/ColorPickEx.h"
#include "kit/Colour.h"
#include "kit/Controls.h"
#include "kit/Fonts.h"
#include "kit/SuperListboxEx.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QIcon>
#include <QPointer>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>
#include <xcb/xcb.h>

namespace platform {

namespace {

// The top-level window. Closing it ends every pending wait, so paused handlers finish at
// once, and marks the window closed before the message loop sees the end of its last window.
class FormWindow : public QWidget {
public:
    explicit FormWindow(std::function<void()> onClose) : m_onClose(std::move(onClose)) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        m_onClose();
        QWidget::closeEvent(event);
    }

private:
    std::function<void()> m_onClose;
};

std::vector<std::function<void()>>& ExitList() {
    static std::vector<std::function<void()>> routines;
    return routines;
}

} // namespace

struct Window::Impl {
    struct Control {
        ControlKind kind;
        std::string name;
        QPointer<QWidget> widget;
    };

    std::int32_t number = 0;
    std::unique_ptr<FormWindow> widget;
    std::unordered_map<std::int32_t, Control> controls;
    // Controls named after another's caption: the captioned control, the named ones.
    std::unordered_multimap<std::int32_t, std::int32_t> labelled;
    bool open = true;

    // The control of that number and kind while the window is open, else null.
    template <typename Kind> Kind* Find(std::int32_t control) const {
        if (!open) {
            return nullptr;
        }
        const auto it = controls.find(control);
        if (it == controls.end()) {
            return nullptr;
        }
        return qobject_cast<Kind*>(it->second.widget.data());
    }
};

Window::Window(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

Window::~Window() = default;

std::int32_t Window::Number() const {
    return m_impl->number;
}

bool Window::IsOpen() const {
    return m_impl->open;
}

void Window::Show() {
    if (m_impl->open) {
        m_impl->widget->show();
    }
}

void Window::Close() {
    m_impl->widget->close();
}

Text Window::Content(std::int32_t control) const {
    if (auto* edit = m_impl->Find<EditboxEx>(control)) {
        return EncodeText(edit->text());
    }
    return {};
}

void Window::SetContent(std::int32_t control, const Text& text) {
    if (auto* edit = m_impl->Find<EditboxEx>(control)) {
        edit->WriteContent(DecodeText(text));
    }
}

namespace {

// The caption a label or button shows; nothing for a control of another kind.
std::optional<QString> ShownCaption(const QWidget* widget) {
    if (const auto* label = qobject_cast<const LabelEx*>(widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const ButtonEx*>(widget)) {
        return button->text();
    }
    return std::nullopt;
}

} // namespace

Text Window::Caption(std::int32_t control) const {
    const std::optional<QString> caption = ShownCaption(m_impl->Find<QWidget>(control));
    return caption ? EncodeText(*caption) : Text();
}

void Window::SetCaption(std::int32_t control, const Text& text) {
    const QString caption = DecodeText(text);
    if (auto* label = m_impl->Find<LabelEx>(control)) {
        label->setText(caption);
    } else if (auto* button = m_impl->Find<ButtonEx>(control)) {
        button->setText(caption);
    } else {
        return;
    }
    const auto [first, last] = m_impl->labelled.equal_range(control);
    for (auto it = first; it != last; ++it) {
        if (QWidget* named = ControlWidget(it->second)) {
            named->setAccessibleName(caption);
        }
    }
}

void Window::SetLabelledBy(std::int32_t control, std::int32_t caption) {
    QWidget* named = ControlWidget(control);
    QWidget* captioned = ControlWidget(caption);
    if (named == nullptr || captioned == nullptr) {
        throw LoadError("the window has no control " +
                        std::to_string(named == nullptr ? control : caption) +
                        " to name one after another's caption");
    }
    const std::optional<QString> text = ShownCaption(captioned);
    if (!text) {
        throw LoadError("control " + captioned->objectName().toStdString() +
                        " has no caption to name " + named->objectName().toStdString() + " by");
    }
    named->setAccessibleName(*text);
    m_impl->labelled.emplace(caption, control);
}

void Window::SetBackgroundColour(std::int32_t control, Argb colour) {
    if (auto* label = m_impl->Find<LabelEx>(control)) {
        label->SetBackground(colour);
    }
}

void Window::SetTextColour(std::int32_t control, Argb colour) {
    if (auto* label = m_impl->Find<LabelEx>(control)) {
        label->SetTextColour(colour);
    }
}

void Window::SetBackgroundBytes(std::int32_t control, const ByteSet& bytes) {
    const Argb colour = BytesToInteger(bytes);
    if (auto* list = m_impl->Find<SuperListboxEx>(control)) {
        list->SetBackground(colour);
    } else if (auto* skin = m_impl->Find<WindowEx>(control)) {
        skin->SetBackground(colour);
    }
}

Argb Window::PickerColour(std::int32_t control) const {
    if (auto* picker = m_impl->Find<ColorPickEx>(control)) {
        return picker->Colour();
    }
    return 0;
}

SuperListboxEx* Window::List(std::int32_t control) const {
    return m_impl->Find<SuperListboxEx>(control);
}

std::int32_t Window::NumberOf(const std::string& name) const {
    for (const auto& [number, control] : m_impl->controls) {
        if (control.name == name) {
            return number;
        }
    }
    throw LoadError("the window has no control named " + name);
}

QWidget* Window::Widget() const {
    return m_impl->widget.get();
}

QWidget* Window::ControlWidget(std::int32_t control) const {
    const auto it = m_impl->controls.find(control);
    return it == m_impl->controls.end() ? nullptr : it->second.widget.data();
}

namespace {

const Handler& FindHandler(const HandlerTable& handlers, const std::string& name,
                           const std::string& where) {
    const auto it = handlers.find(name);
    if (it == handlers.end()) {
        throw LoadError(where + " binds the handler " + name + ", which the program lacks");
    }
    return it->second;
}

void ApplyFont(QWidget* widget, const ControlDef& control) {
    if (control.font) {
        widget->setFont(MakeFont(*control.font));
    }
}

QWidget* BuildControl(const ControlDef& control, QWidget* parent, const Event& event,
                      const HandlerTable& handlers) {
    const std::string where = "control " + control.name + " (" + KindName(control.kind) + ")";
    const Handler* handler =
        control.handler.empty() ? nullptr : &FindHandler(handlers, control.handler, where);
    const QString text = QString::fromStdString(control.text);

    switch (control.kind) {
    case ControlKind::LabelEx: {
        auto* label = new LabelEx(parent);
        ApplyFont(label, control);
        label->setText(text);
        label->SetBackground(control.background.value_or(0x00000000));
        label->SetTextColour(control.textColour.value_or(0xFF000000));
        // Several lines only where the label is tall enough for them.
        label->setWordWrap(control.place.height >= 2 * QFontMetrics(label->font()).lineSpacing());
        if (handler != nullptr) {
            throw LoadError(where + ": a LabelEx raises no event to bind");
        }
        return label;
    }
    case ControlKind::ButtonEx: {
        auto* button = new ButtonEx(parent);
        ApplyFont(button, control);
        button->setText(text);
        if (control.skin == Skin::Face) {
            button->SetFace(control.background.value_or(0xFFFF922B),
                            control.textColour.value_or(0xFFFFFFFF));
        } else if (control.textColour) {
            button->SetCaptionColour(*control.textColour);
        }
        if (handler != nullptr) {
            QObject::connect(button, &QPushButton::clicked, button,
                             [h = *handler, event] { h(event); });
        }
        return button;
    }
    case ControlKind::EditboxEx: {
        auto* edit = new EditboxEx(parent);
        ApplyFont(edit, control);
        if (control.skin == Skin::OwnBox) {
            edit->UseOwnBoxSkin();
        }
        edit->WriteContent(text);
        edit->setCursorPosition(0);
        // The change event follows every edit that is not the program's own write: a user's,
        // or an assistive tool's on the user's behalf. The query's emptying of the name box
        // would otherwise start the typing sound of the build that plays it while typing, only
        // for the stop right after to cut it off as an audible click. Loading raises no change
        // event either.
        if (handler != nullptr) {
            QObject::connect(edit, &EditboxEx::ContentChanged, edit,
                             [h = *handler, event] { h(event); });
        }
        return edit;
    }
    case ControlKind::SuperListboxEx: {
        if (!control.list) {
            throw LoadError(where + ": a SuperListboxEx needs its columns");
        }
        auto* list = new SuperListboxEx(parent, *control.list);
        if (handler != nullptr) {
            throw LoadError(where + ": the SuperListboxEx has no event to bind");
        }
        return list;
    }
    case ControlKind::WindowEx: {
        auto* skin = new WindowEx(parent, parent);
        if (handler != nullptr) {
            throw LoadError(where + ": a WindowEx raises no event to bind");
        }
        return skin;
    }
    case ControlKind::ColorPickEx: {
        auto* picker = new ColorPickEx(parent);
        if (handler != nullptr) {
            QObject::connect(picker, &ColorPickEx::ColourChanged, picker,
                             [h = *handler, event] { h(event); });
        }
        return picker;
    }
    }
    throw LoadError(where + ": unknown kind");
}

} // namespace

std::unique_ptr<Window> LoadWindow(const WindowDef& definition, const HandlerTable& handlers) {
    auto impl = std::make_unique<Window::Impl>();
    impl->number = definition.number;
    Window::Impl* raw = impl.get();
    impl->widget = std::make_unique<FormWindow>([raw] {
        raw->open = false;
        EndAllWaits();
    });
    QWidget* top = impl->widget.get();
    MarkFormWindow(top);
    top->setWindowTitle(QString::fromStdString(definition.title));
    top->setFixedSize(definition.place.width, definition.place.height);
    top->move(definition.place.left, definition.place.top);

    const Handler* created = definition.createdHandler.empty()
                                 ? nullptr
                                 : &FindHandler(handlers, definition.createdHandler, "the window");

    std::vector<QWidget*> focusable;
    for (const ControlDef& control : definition.controls) {
        if (impl->controls.count(control.number) != 0) {
            throw LoadError("control " + control.name + " repeats the number " +
                            std::to_string(control.number));
        }
        QWidget* widget = BuildControl(control, top, {definition.number, control.number}, handlers);
        // The definition's name is for tests and tools. Assistive tools read what the window
        // shows: a caption, or the caption shown with a control that has none (below).
        widget->setObjectName(QString::fromStdString(control.name));
        if (!control.accessibleName.empty()) {
            widget->setAccessibleName(QString::fromStdString(control.accessibleName));
        }
        widget->setGeometry(control.place.left, control.place.top, control.place.width,
                            control.place.height);
        impl->controls.emplace(control.number,
                               Window::Impl::Control{control.kind, control.name, widget});
        if ((widget->focusPolicy() & Qt::TabFocus) != 0) {
            focusable.push_back(widget);
        }
    }
    // The window skin lies under every other control.
    for (const auto& [number, control] : impl->controls) {
        if (control.kind == ControlKind::WindowEx && control.widget) {
            control.widget->lower();
        }
    }

    // Tab moves through the controls as a reader meets them, and the first has the focus.
    ChainFocusInReadingOrder(focusable);

    std::unique_ptr<Window> window(new Window(std::move(impl)));
    for (const ControlDef& control : definition.controls) {
        if (!control.labelledBy.empty()) {
            window->SetLabelledBy(control.number, window->NumberOf(control.labelledBy));
        }
    }
    if (created != nullptr) {
        (*created)({definition.number, 0});
    }
    return window;
}

void RunMessageLoop(Window& window) {
    window.Show();
    if (window.IsOpen()) {
        QApplication::exec();
    }
}

namespace {

// Every window of the program carries the program's icon, in the sizes that it carries.
void InstallProgramIcon() {
    QIcon icon;
    const QDir folder(QString::fromLatin1(kProgramIconFolder));
    for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
        icon.addFile(folder.filePath(file));
    }
    if (!icon.isNull()) {
        QApplication::setWindowIcon(icon);
    }
}

} // namespace

void InitialiseRuntime() {
    static bool done = false;
    if (!done) {
        InstallFontSubstitutions();
        InstallAccessibility();
        InstallProgramIcon();
        done = true;
    }
}

namespace {

// The value given to a Qt option such as -platform or -display (one dash or two), if any.
const char* OptionValue(int argc, char** argv, std::string_view option) {
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--")) {
            arg.remove_prefix(1);
        }
        if (arg == option) {
            return argv[i + 1];
        }
    }
    return nullptr;
}

// Qt's X11 platform plugin, when it cannot reach its display, prints several lines and aborts
// with a core dump. When that plugin is the one Qt will load (named by -platform or
// QT_QPA_PLATFORM, or by default outside a Wayland session), the display is tried first, so the
// program can say in one line which display it could not open.
class XDisplayCheck {
public:
    XDisplayCheck() = default;
    // The connection is kept until Qt has its own: were it the server's last client, closing
    // it would make the server reset itself, which holds up the next connection by some 40 ms.
    ~XDisplayCheck() { Close(); }
    XDisplayCheck(const XDisplayCheck&) = delete;
    XDisplayCheck& operator=(const XDisplayCheck&) = delete;

    // What stops the program, or empty when the display can be opened or another platform is
    // used.
    std::optional<std::string> Unreachable(int argc, char** argv) {
        std::string platform;
        const QByteArray variable = qgetenv("QT_QPA_PLATFORM");
        if (const char* option = OptionValue(argc, argv, "-platform")) {
            platform = option;
        } else if (!variable.isEmpty()) {
            platform = variable.toStdString();
        } else if (qgetenv("XDG_SESSION_TYPE") != "wayland") {
            platform = "xcb";
        }
        if (platform != "xcb" && !platform.starts_with("xcb:")) {
            return std::nullopt;
        }
        const char* option = OptionValue(argc, argv, "-display");
        const std::string display = option != nullptr ? option : qgetenv("DISPLAY").toStdString();
        if (display.empty()) {
            return std::string("cannot open an X display: DISPLAY is not set");
        }
        m_connection = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(m_connection) == 0) {
            return std::nullopt;
        }
        return "cannot open the X display \"" + display + "\"";
    }

    void Close() {
        if (m_connection != nullptr) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
        }
    }

private:
    xcb_connection_t* m_connection = nullptr;
};

} // namespace

int StartProgram(int& argc, char** argv, const std::function<int()>& entry) {
    const char* program = argc > 0 && argv[0] != nullptr ? argv[0] : "namescore";
    XDisplayCheck display;
    if (const auto unreachable = display.Unreachable(argc, argv)) {
        std::fprintf(stderr, "%s: %s\n", program, unreachable->c_str());
        return 1;
    }
    QApplication application(argc, argv);
    display.Close();
    QApplication::setQuitOnLastWindowClosed(true);
    int result = 0;
    try {
        result = entry();
    } catch (const std::exception& error) {
        // A window that cannot be loaded, or a run-time error: say so and end, running the
        // exit list all the same.
        std::fprintf(stderr, "%s: %s\n", program, error.what());
        result = 1;
    }
    RunExitRoutines();
    return result;
}

void AddExitRoutine(std::function<void()> routine) {
    ExitList().push_back(std::move(routine));
}

void RunExitRoutines() {
    auto routines = std::move(ExitList());
    ExitList().clear();
    for (const auto& routine : routines) {
        routine();
    }
}

Text ProgramFolder() {
    QString folder = QCoreApplication::applicationDirPath();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) {
        folder.chop(1);
    }
    return EncodeText(QDir::toNativeSeparators(folder));
}

} // namespace platform

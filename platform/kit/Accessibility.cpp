/*
 * Supplies Qt with accessibility interfaces for a marked form window and for the colour picker,
 * and works out the order in which the keyboard visits controls. Qt passes objects to the factory
 * KitInterface, which answers null for what it does not handle, so that Qt's other factories can
 * serve it. Qt caches the interface it gets for an object, so a window has to be marked before its
 * interface is first asked for. Separately, ChainFocusInReadingOrder hands widget rectangles to
 * ReadingOrder, which deals only in geometry and indices, and links the widgets by the result.
 */
#include "Accessibility.h"

#include "ColorPickEx.h"
#include "Colour.h"
#include "Controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <algorithm>
#include <numeric>

namespace platform {

namespace {

// This dynamic property is the only link between MarkFormWindow and KitInterface. A widget without
// it yields an invalid QVariant, which reads as false.
const char* const kFormWindowProperty = "namescoreFormWindow";

// A form's window: its role is a window's, and its children are the controls that draw, so the
// window skin is never announced.
class FormWindowAccessible : public QAccessibleWidget {
public:
    explicit FormWindowAccessible(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window) {}

    // The count, child and indexOfChild all go through Children(), so an index means the same
    // control in each of them as long as the window's children do not change.
    int childCount() const override { return static_cast<int>(Children().size()); }

    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> children = Children();
        if (index < 0 || static_cast<std::size_t>(index) >= children.size()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        const std::vector<QWidget*> children = Children();
        const auto it = std::find(children.begin(), children.end(), child->object());
        return it == children.end() ? -1 : static_cast<int>(it - children.begin());
    }

private:
    std::vector<QWidget*> Children() const {
        std::vector<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* control = qobject_cast<QWidget*>(object);
            // Dialogs and popups parented to the form are windows of their own and are left out
            // with the skin. Hidden controls stay in the list.
            if (control != nullptr && !control->isWindow() &&
                qobject_cast<WindowEx*>(control) == nullptr) {
                children.push_back(control);
            }
        }
        return children;
    }
};

// A colour picker: a colour chooser whose value is its colour as 0xRRGGBB, which an assistive
// tool may also set, as a pick with the mouse or the keys would.
class ColorPickExAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ColorPickExAccessible(ColorPickEx* picker)
        : QAccessibleWidget(picker, QAccessible::ColorChooser) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            // The value interface is the second base, so its address differs from that of this
            // object. The cast must adjust the pointer before it turns into void*.
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return ToQColor(Picker()->Colour()).name(QColor::HexRgb);
        }
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override {
        // The opaque alpha would make the int negative. Masked, 0xFFFF922B is reported as
        // 0xFF922B, within the range given below.
        return static_cast<int>(Picker()->Colour() & 0xFFFFFFu);
    }
    void setCurrentValue(const QVariant& value) override {
        bool ok = false;
        const int rgb = value.toInt(&ok);
        // A value that is no number or lies out of range is dropped, not clamped, and the colour
        // stays.
        if (ok && rgb >= 0 && rgb <= 0xFFFFFF) {
            Picker()->SetColour(0xFF000000u | static_cast<Argb>(rgb));
        }
    }
    QVariant maximumValue() const override { return 0xFFFFFF; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    ColorPickEx* Picker() const { return static_cast<ColorPickEx*>(widget()); }
};

QAccessibleInterface* KitInterface(const QString& /*className*/, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (widget->isWindow() && widget->property(kFormWindowProperty).toBool()) {
        return new FormWindowAccessible(widget);
    }
    if (auto* picker = qobject_cast<ColorPickEx*>(widget)) {
        return new ColorPickExAccessible(picker);
    }
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    QAccessible::installFactory(KitInterface);
}

void MarkFormWindow(QWidget* window) {
    window->setProperty(kFormWindowProperty, true);
}

// Columns come before lines. With A at (0,30), B at (60,35) and C at (0,60), each 50 by 20, B
// starts past A and C, and the order is A, C, B. A title from 0 to 110 above them bridges the gap
// and makes one column: title, A, B, C.
std::vector<std::size_t> ReadingOrder(std::span<const QRect> places) {
    std::vector<std::size_t> order(places.size());
    std::iota(order.begin(), order.end(), std::size_t{0});

    // Columns: runs of horizontally overlapping places, merged left to right.
    std::vector<std::size_t> byLeft = order;
    std::stable_sort(byLeft.begin(), byLeft.end(), [&](std::size_t a, std::size_t b) {
        return places[a].left() < places[b].left();
    });
    std::vector<int> column(places.size(), 0);
    int current = -1;
    int reach = 0; // one past the right edge of the column so far
    for (const std::size_t i : byLeft) {
        const QRect& place = places[i];
        // A place that starts exactly at the reach opens a new column: with a reach of 50, a left
        // of 50 splits and 49 joins.
        if (current < 0 || place.left() >= reach) {
            ++current;
            reach = place.left() + place.width();
        } else {
            // A narrow place inside a wider one must not pull the reach back.
            reach = std::max(reach, place.left() + place.width());
        }
        column[i] = current;
    }

    // Within a column, lines from the top.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (column[a] != column[b]) {
            return column[a] < column[b];
        }
        return places[a].top() < places[b].top();
    });
    std::vector<std::size_t> result;
    result.reserve(order.size());
    for (std::size_t start = 0; start < order.size();) {
        const QRect& first = places[order[start]];
        const int middle = first.top() + first.height() / 2;
        std::size_t end = start + 1;
        // The limit comes from the line's first place alone, so a staircase of places cannot
        // stretch a line. For a top of 30 and a height of 20, a top of 39 joins and 40 does not.
        // The top + 1 lets places with equal tops share a line even when the first is at most one
        // pixel high.
        while (end < order.size() && column[order[end]] == column[order[start]] &&
               places[order[end]].top() < std::max(middle, first.top() + 1)) {
            ++end;
        }
        std::vector<std::size_t> line(order.begin() + static_cast<std::ptrdiff_t>(start),
                                      order.begin() + static_cast<std::ptrdiff_t>(end));
        std::stable_sort(line.begin(), line.end(), [&](std::size_t a, std::size_t b) {
            return places[a].left() < places[b].left();
        });
        result.insert(result.end(), line.begin(), line.end());
        start = end;
    }
    return result;
}

void ChainFocusInReadingOrder(std::span<QWidget* const> widgets) {
    std::vector<QRect> places;
    places.reserve(widgets.size());
    for (QWidget* widget : widgets) {
        // geometry() is relative to the parent, so the rectangles compare rightly only for widgets
        // with the same parent that are already laid out.
        places.push_back(widget->geometry());
    }
    const std::vector<std::size_t> order = ReadingOrder(places);
    for (std::size_t i = 1; i < order.size(); ++i) {
        // Each call puts one widget right after another, so the pairs must be linked from front to
        // back.
        QWidget::setTabOrder(widgets[order[i - 1]], widgets[order[i]]);
    }
    if (order.empty()) {
        return;
    }
    QWidget* first = widgets[order.front()];
    first->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(first)) {
        // QLineEdit selects its text by itself on focus by Tab, but not for OtherFocusReason.
        edit->selectAll();
    }
}

} // namespace platform

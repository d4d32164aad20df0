/*
 * Draws and drives a colour chooser that keeps its state twice: as hue, saturation and value, and
 * as the opaque colour that goes with them. Drags and keys move the hue, saturation and value and
 * pass through ApplyHsv, while presets and outside callers hand a colour to SetColour, which works
 * back to the three values. Both paths end in Publish, which stores the colour and raises
 * ColourChanged. Painting and hit testing share one cached layout, and paintEvent rebuilds the
 * field and strip images only when they no longer match it or the hue.
 */
#include "ColorPickEx.h"

#include "Colour.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kPad = 3;     // room for the frames and for markers that reach past an edge
constexpr int kGap = 4;     // between the field, the strip and the bottom row
constexpr int kStrip = 10;  // width of the hue strip
constexpr int kCellGap = 3; // between preset swatches, wide enough for the selection ring
// The cell size is worked out so that the swatch at the end of the preset row keeps at least this
// width.
constexpr int kMinSwatch = 24;
constexpr int kMaxCell = 16;
// If the cells would come out smaller than this, the whole preset row is dropped.
constexpr int kMinCell = 8;
constexpr int kMinField = 32; // below this the preset row gives its room to the field
constexpr int kHitSlack = 2;  // a press just outside the field or strip still picks

int Channel(double unit) {
    return static_cast<int>(std::lround(std::clamp(unit, 0.0, 1.0) * 255));
}

// Both the field image and a pick go through this one conversion, so that a pixel shows exactly
// the colour a press on it yields.
Argb HsvToArgb(double hue, double saturation, double value) {
    // A hue of 360 wraps to 0, so the bottom of the strip shows the same red as its top.
    const double h = std::fmod(std::max(hue, 0.0), 360.0) / 60.0;
    // For hue 30 at full saturation and value, h is 0.5, chroma 1, second 0.5 and base 0. The
    // first sector gives (1, 0.5, 0), which becomes 0xFFFF8000.
    const double chroma = value * saturation;
    const double second = chroma * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    const double base = value - chroma;
    const std::array<std::array<double, 3>, 6> sectors = {{
        {chroma, second, 0},
        {second, chroma, 0},
        {0, chroma, second},
        {0, second, chroma},
        {second, 0, chroma},
        {chroma, 0, second},
    }};
    const auto& [r, g, b] =
        sectors[static_cast<std::size_t>(std::clamp(static_cast<int>(h), 0, 5))];
    return 0xFF000000u | static_cast<Argb>(Channel(r + base)) << 16 |
           static_cast<Argb>(Channel(g + base)) << 8 | static_cast<Argb>(Channel(b + base));
}

double Fraction(int offset, int extent) {
    // Dividing by extent - 1 makes the last pixel yield exactly 1: offset 115 of 116. Offsets
    // outside the part stick to its edge, and an extent of one pixel does not divide by zero.
    return std::clamp(static_cast<double>(offset) / std::max(1, extent - 1), 0.0, 1.0);
}

// A marker that reads on any colour: a dark line with a light one inside.
void DrawMarkerPen(QPainter& painter, const auto& drawShape, double inset) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 170), 1.0));
    drawShape(0.0);
    painter.setPen(QPen(Qt::white, 1.5));
    drawShape(inset);
}

} // namespace

ColorPickEx::ColorPickEx(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // The kit's name for a picker that its window names no other way.
    setAccessibleName(QStringLiteral("选色板"));
    // Publish describes the colour only when it changes, so the starting colour needs its
    // description here.
    DescribeColour();
}

QSize ColorPickEx::sizeHint() const {
    return {136, 136};
}

QSize ColorPickEx::minimumSizeHint() const {
    return {64, 64};
}

QRect ColorPickEx::PresetRect(std::size_t index) const {
    // Both an index past the end and a layout without the preset row give an empty rectangle.
    return index < kPresets.size() ? Parts().presets[index] : QRect();
}

// At 136 by 136 the inner area is 130 by 130 and a cell is (130 - 24 - 4 - 18) / 7 = 12. The field
// becomes 116 by 114, the strip 10 by 114 and the swatch 24 wide. At 64 by 64 the cell would be 1,
// so there is no row: the field is 44 by 58 and the strip stops at 44, above a 10 by 10 swatch.
ColorPickEx::Layout ColorPickEx::LayOut(QSize size) {
    Layout layout;
    const QRect inner = QRect(QPoint(0, 0), size).adjusted(kPad, kPad, -kPad, -kPad);
    const int count = static_cast<int>(kPresets.size());
    const int cell =
        std::min(kMaxCell, (inner.width() - kMinSwatch - kGap - (count - 1) * kCellGap) / count);
    const bool row = cell >= kMinCell && inner.height() - cell - kGap >= kMinField;

    // With presets, the field and the hue strip share the height above their row; without,
    // the field takes the full height and the strip stops above the swatch.
    const int fieldHeight = row ? inner.height() - cell - kGap : inner.height();
    const int stripHeight = row ? fieldHeight : inner.height() - kStrip - kGap;
    if (row) {
        // QRect's right() and bottom() name the last pixel inside, not the one after it, hence the
        // + 1 here and in the rectangles below.
        const int rowTop = inner.bottom() - cell + 1;
        for (int i = 0; i < count; ++i) {
            layout.presets[static_cast<std::size_t>(i)] =
                QRect(inner.left() + i * (cell + kCellGap), rowTop, cell, cell);
        }
        const int swatchLeft = layout.presets.back().right() + 1 + kGap;
        layout.swatch = QRect(swatchLeft, rowTop, inner.right() - swatchLeft + 1, cell);
    } else {
        // No room for presets: the swatch sits under a shortened hue strip.
        layout.swatch =
            QRect(inner.right() - kStrip + 1, inner.bottom() - kStrip + 1, kStrip, kStrip);
    }
    layout.field = QRect(inner.left(), inner.top(), inner.width() - kStrip - kGap, fieldHeight);
    layout.hue = QRect(layout.field.right() + 1 + kGap, inner.top(), kStrip, stripHeight);
    return layout;
}

const ColorPickEx::Layout& ColorPickEx::Parts() const {
    // m_layoutSize starts as an invalid size that no widget has, so the first call lays out. The
    // returned reference points at the cache, whose contents change with the first call after a
    // resize.
    if (m_layoutSize != size()) {
        m_layoutSize = size();
        m_layout = LayOut(m_layoutSize);
    }
    return m_layout;
}

void ColorPickEx::SetColour(Argb colour) {
    const Argb opaque = colour | 0xFF000000u;
    // Setting the current colour again leaves the marker alone. Working back from the rounded
    // channels could shift it, for instance when a listener hands back the colour it was just
    // given.
    if (opaque == m_colour) {
        return;
    }
    const int r = static_cast<int>((opaque >> 16) & 0xFF);
    const int g = static_cast<int>((opaque >> 8) & 0xFF);
    const int b = static_cast<int>(opaque & 0xFF);
    const int high = std::max({r, g, b});
    const int delta = high - std::min({r, g, b});
    // For 0xFFFF922B the channels are 255, 146 and 43, so the value is 1, the saturation 212 / 255
    // = 0.83 and the hue 103 / 212 * 60, about 29 degrees.
    m_value = high / 255.0;
    // Black says nothing of hue or saturation, and a grey nothing of hue: those keep the place
    // they had, so the marker does not jump sideways.
    if (high > 0) {
        m_saturation = static_cast<double>(delta) / high;
    }
    if (delta > 0) {
        double hue = 0;
        if (high == r) {
            // Reds that lean to blue give a negative quotient, and adding 6 brings it round: (255,
            // 0, 128) gives -0.5, then 5.5, about 330 degrees.
            hue = std::fmod(static_cast<double>(g - b) / delta + 6.0, 6.0);
        } else if (high == g) {
            hue = static_cast<double>(b - r) / delta + 2.0;
        } else {
            hue = static_cast<double>(r - g) / delta + 4.0;
        }
        m_hue = hue * 60.0;
    }
    // The hue, saturation and value are set by now, so a listener that causes a repaint finds the
    // marker in step with the colour.
    Publish(opaque);
    update();
}

void ColorPickEx::ApplyHsv() {
    // This does not go through SetColour, which would derive the place again from the rounded
    // colour and lose, for example, a saturation changed at black.
    Publish(HsvToArgb(m_hue, m_saturation, m_value));
    // The marker may move even when the colour stays, as along the black edge.
    update();
}

void ColorPickEx::Publish(Argb colour) {
    if (colour == m_colour) {
        return;
    }
    // The colour is stored before the rest: DescribeColour reads it, and a listener that sets the
    // same colour again is stopped by the check above instead of recursing.
    m_colour = colour;
    DescribeColour();
    Q_EMIT ColourChanged(colour);
}

void ColorPickEx::DescribeColour() {
    setAccessibleDescription(
        QStringLiteral("当前颜色 %1").arg(ToQColor(m_colour).name(QColor::HexRgb)));
}

void ColorPickEx::PickInField(QPoint position) {
    const QRect field = FieldRect();
    // Saturation grows to the right and value towards the top, so the top right corner is the pure
    // hue and the whole bottom row is black.
    m_saturation = Fraction(position.x() - field.left(), field.width());
    m_value = 1.0 - Fraction(position.y() - field.top(), field.height());
    ApplyHsv();
}

void ColorPickEx::PickHue(int y) {
    const QRect strip = HueStripRect();
    // The last row stores 360, not 0, so the marker stays at the bottom although the colour is the
    // same red.
    m_hue = 360.0 * Fraction(y - strip.top(), strip.height());
    ApplyHsv();
}

void ColorPickEx::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint position = event->position().toPoint();
    const Layout& parts = Parts();
    const QMargins slack(kHitSlack, kHitSlack, kHitSlack, kHitSlack);
    // The gap of 4 between the field and the strip leaves room for a slack of 2 on each side
    // without overlap, so no press belongs to both.
    if (parts.field.marginsAdded(slack).contains(position)) {
        m_drag = Drag::Field;
        PickInField(position);
    } else if (parts.hue.marginsAdded(slack).contains(position)) {
        m_drag = Drag::Hue;
        PickHue(position.y());
    } else {
        // A preset is a single pick and starts no drag. Without the preset row the rectangles are
        // empty and contain no point.
        for (std::size_t i = 0; i < kPresets.size(); ++i) {
            if (parts.presets[i].contains(position)) {
                SetColour(kPresets[i]);
                break;
            }
        }
    }
    event->accept();
}

void ColorPickEx::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    // The drag stays with the part where it began, even when the pointer leaves it or crosses the
    // other one. Positions outside are held to the edge by Fraction.
    if (m_drag == Drag::Field) {
        PickInField(position);
    } else if (m_drag == Drag::Hue) {
        PickHue(position.y());
    } else {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
}

void ColorPickEx::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Only the left button ends the drag, so releasing another one midway does not interrupt it.
    m_drag = Drag::None;
    event->accept();
}

void ColorPickEx::keyPressEvent(QKeyEvent* event) {
    // One step is one pixel of the field or strip; with Shift, ten.
    const double times = (event->modifiers() & Qt::ShiftModifier) ? 10.0 : 1.0;
    // In a field 116 pixels wide a step is 1 / 115, which matches the fractions that a press
    // yields.
    const double across = times / std::max(1, FieldRect().width() - 1);
    const double down = times / std::max(1, FieldRect().height() - 1);
    const double hue = 360.0 * times / std::max(1, HueStripRect().height() - 1);
    switch (event->key()) {
    case Qt::Key_Left:
        m_saturation = std::max(0.0, m_saturation - across);
        break;
    case Qt::Key_Right:
        m_saturation = std::min(1.0, m_saturation + across);
        break;
    case Qt::Key_Up:
        m_value = std::min(1.0, m_value + down);
        break;
    case Qt::Key_Down:
        m_value = std::max(0.0, m_value - down);
        break;
    case Qt::Key_PageUp:
        // Page Up moves the strip's marker up, towards 0. The hue stops at both ends and does not
        // wrap.
        m_hue = std::max(0.0, m_hue - hue);
        break;
    case Qt::Key_PageDown:
        m_hue = std::min(360.0, m_hue + hue);
        break;
    default:
        // Keys not used here go to the base class, which lets them travel on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    ApplyHsv();
    event->accept();
}

void ColorPickEx::RebuildField() {
    const QSize size = FieldRect().size();
    if (size.isEmpty()) {
        // A null image is skipped when painting. Its size differs from that of any field with
        // room, so the field is built again once there is some, whatever m_fieldHue holds.
        m_field = QImage();
        return;
    }
    m_field = QImage(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        const double value = 1.0 - Fraction(y, size.height());
        auto* line = reinterpret_cast<QRgb*>(m_field.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Format_RGB32 keeps a pixel as 0xFFRRGGBB, the same form that HsvToArgb returns, so
            // the value is stored as it is.
            line[x] = HsvToArgb(m_hue, Fraction(x, size.width()), value);
        }
    }
    m_fieldHue = m_hue;
}

void ColorPickEx::RebuildHueStrip() {
    const QSize size = HueStripRect().size();
    if (size.isEmpty()) {
        m_hueStrip = QImage();
        return;
    }
    m_hueStrip = QImage(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        // The strip shows full saturation and value whatever the current colour is, so only a
        // change of size calls for a rebuild.
        const QRgb colour = HsvToArgb(360.0 * Fraction(y, size.height()), 1.0, 1.0);
        auto* line = reinterpret_cast<QRgb*>(m_hueStrip.scanLine(y));
        std::fill(line, line + size.width(), colour);
    }
}

void ColorPickEx::paintEvent(QPaintEvent*) {
    const Layout& parts = Parts();
    // Saturation and value only move the marker, so dragging in the field reuses the image.
    // m_fieldHue starts at -1, which no hue equals, and is later a copy of m_hue, so the exact
    // comparison holds.
    if (m_field.size() != parts.field.size() || m_fieldHue != m_hue) {
        RebuildField();
    }
    if (m_hueStrip.size() != parts.hue.size()) {
        RebuildHueStrip();
    }

    QPainter painter(this);
    if (!isEnabled()) {
        painter.setOpacity(0.5);
    }
    const QColor frame(0, 0, 0, 90);

    // The panel, outlined in the highlight colour while the picker has the focus.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(hasFocus() ? QPen(palette().color(QPalette::Highlight), 1.0) : QPen(frame));
    painter.setBrush(palette().color(QPalette::Window));
    // The half pixel puts the one-pixel line on pixel centres, so antialiasing keeps its straight
    // sides sharp.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setRenderHint(QPainter::Antialiasing, false);

    const auto framed = [&](const QRect& area) {
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
        // height. Moving only the top left corner therefore puts the frame just outside the area
        // on all four sides.
        painter.drawRect(area.adjusted(-1, -1, 0, 0));
    };

    if (!m_field.isNull()) {
        painter.drawImage(parts.field.topLeft(), m_field);
        framed(parts.field);
    }
    if (!m_hueStrip.isNull()) {
        painter.drawImage(parts.hue.topLeft(), m_hueStrip);
        framed(parts.hue);
    }
    for (std::size_t i = 0; i < kPresets.size(); ++i) {
        const QRect& cell = parts.presets[i];
        if (cell.isEmpty()) {
            continue;
        }
        painter.fillRect(cell, ToQColor(kPresets[i]));
        framed(cell);
        if (kPresets[i] == m_colour) {
            painter.setPen(palette().color(QPalette::Highlight));
            // The ring lies one pixel outside the frame, within the gap between the cells. framed
            // has left the brush empty, so the ring does not cover the swatch.
            painter.drawRect(cell.adjusted(-2, -2, 1, 1));
        }
    }
    if (!parts.swatch.isEmpty()) {
        painter.fillRect(parts.swatch, ToQColor(m_colour));
        framed(parts.swatch);
    }

    painter.setRenderHint(QPainter::Antialiasing);
    if (!parts.field.isEmpty()) {
        // This is the inverse of Fraction, plus half a pixel to reach the pixel's centre. With a
        // left of 3 and a width of 116, a saturation of 1 lands at 118.5.
        const QPointF centre(parts.field.left() + m_saturation * (parts.field.width() - 1) + 0.5,
                             parts.field.top() + (1.0 - m_value) * (parts.field.height() - 1) +
                                 0.5);
        DrawMarkerPen(
            painter, [&](double inset) { painter.drawEllipse(centre, 4.5 - inset, 4.5 - inset); },
            1.0);
    }
    if (!parts.hue.isEmpty()) {
        // With a top of 3 and a height of 114, a hue of 180 lands at 3 + 56.5 + 0.5 = 60.
        const double y = parts.hue.top() + m_hue / 360.0 * (parts.hue.height() - 1) + 0.5;
        const QRectF bar(parts.hue.left() - 2.0, y - 2.5, kStrip + 4.0, 5.0);
        DrawMarkerPen(
            painter,
            [&](double inset) { painter.drawRect(bar.adjusted(inset, inset, -inset, -inset)); },
            1.0);
    }
}

} // namespace platform

// The kit's inline colour chooser, drawn in its own rectangle. Its current colour reads as an
// ARGB integer; a change of colour made by the user raises ColourChanged.
//
// The rectangle holds a saturation × value field for the current hue, a thin hue strip at its
// right, and a row of preset swatches next to a swatch of the current colour at the bottom. The
// colours it yields are always opaque.
#pragma once

#include "../WindowDefinition.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstddef>

namespace platform {

class ColorPickEx : public QWidget {
    Q_OBJECT
public:
    // The bottom row, left to right: black, greys, white, and the app's orange and red.
    static constexpr std::array<Argb, 7> kPresets = {
        0xFF000000, 0xFF343A40, 0xFF868E96, 0xFFDEE2E6, 0xFFFFFFFF, 0xFFFF922B, 0xFFEE3F4D,
    };

    explicit ColorPickEx(QWidget* parent);
    Argb Colour() const { return m_colour; }
    // Sets the colour as a pick would, raising ColourChanged when it changes. The alpha given is
    // ignored: the picker holds only opaque colours.
    void SetColour(Argb colour);

    // Where the parts lie in the current size; hit testing and painting share these.
    QRect FieldRect() const { return Parts().field; }
    QRect HueStripRect() const { return Parts().hue; }
    QRect SwatchRect() const { return Parts().swatch; }
    // Empty when the rectangle is too small for the preset row.
    QRect PresetRect(std::size_t index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void ColourChanged(platform::Argb colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Drag { None, Field, Hue };

    struct Layout {
        QRect field;
        QRect hue;
        QRect swatch;
        std::array<QRect, kPresets.size()> presets{};
    };

    static Layout LayOut(QSize size);
    // The layout for the current size. A hidden widget gets its resize event only when shown,
    // so the layout follows size() rather than that event.
    const Layout& Parts() const;
    void PickInField(QPoint position);
    void PickHue(int y);
    // Makes the colour follow the hue, saturation and value, raising ColourChanged on change.
    void ApplyHsv();
    void Publish(Argb colour);
    void RebuildField();
    void RebuildHueStrip();
    void DescribeColour();

    Argb m_colour = 0xFF000000; // the kit's default: opaque black
    // The colour's place in the chooser, kept apart from the colour so that a grey or black
    // keeps the hue and saturation it was reached from.
    double m_hue = 0.0; // degrees, [0, 360)
    double m_saturation = 0.0;
    double m_value = 0.0;

    mutable Layout m_layout;
    mutable QSize m_layoutSize;
    QImage m_field; // the field for m_fieldHue, at the field's size
    double m_fieldHue = -1.0;
    QImage m_hueStrip;
    Drag m_drag = Drag::None;
};

} // namespace platform

// The kit's inline colour chooser, drawn in its own rectangle. Its current colour reads as an
// ARGB integer; a change of colour made by the user raises ColourChanged.
#pragma once

#include "../WindowDefinition.h"

#include <QWidget>

namespace platform {

class ColorPickEx : public QWidget {
    Q_OBJECT
public:
    explicit ColorPickEx(QWidget* parent);
    Argb Colour() const { return m_colour; }
    // Sets the colour as a pick would, raising ColourChanged when it changes.
    void SetColour(Argb colour);

Q_SIGNALS:
    void ColourChanged(platform::Argb colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Argb m_colour = 0xFF000000; // the kit's default: opaque black
};

} // namespace platform

#include "ColorPickEx.h"

#include "Colour.h"

#include <QPainter>

namespace platform {

ColorPickEx::ColorPickEx(QWidget* parent) : QWidget(parent) {}

void ColorPickEx::SetColour(Argb colour) {
    if (colour == m_colour) {
        return;
    }
    m_colour = colour;
    update();
    Q_EMIT ColourChanged(colour);
}

void ColorPickEx::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(m_colour));
}

} // namespace platform

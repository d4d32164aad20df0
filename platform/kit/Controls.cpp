/*
 * Gives four Qt widgets the kit's colours, and the edit box a signal for edits that the program
 * did not write itself. Label text, captions set alone and the window background travel through
 * palettes, while a button's face and the edit box's own skin are style sheets.
 */
#include "Controls.h"

#include "Colour.h"

#include <QPainter>

namespace platform {

namespace {

QString ColourCss(Argb argb) {
    return ToQColor(argb).name(QColor::HexArgb);
}

} // namespace

LabelEx::LabelEx(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Puts the default colour into the palette, so that it agrees with TextColour() from the
    // start.
    SetTextColour(m_textColour);
}

void LabelEx::SetBackground(Argb colour) {
    m_background = colour;
    update();
}

void LabelEx::SetTextColour(Argb colour) {
    m_textColour = colour;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(colour));
    setPalette(p);
}

void LabelEx::paintEvent(QPaintEvent* event) {
    // An alpha of zero leaves the background undrawn. The painter must be gone before QLabel opens
    // its own on the same widget, which the end of this block ensures.
    if ((m_background >> 24) != 0) {
        QPainter painter(this);
        painter.fillRect(rect(), ToQColor(m_background));
    }
    QLabel::paintEvent(event);
}

ButtonEx::ButtonEx(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void ButtonEx::SetFace(Argb face, Argb caption) {
    const QColor faceColour = ToQColor(face);
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: none;"
                                 " border-radius: 4px; }"
                                 "QPushButton:hover { background-color: %3; }"
                                 "QPushButton:pressed { background-color: %4; }")
                      .arg(ColourCss(face), ColourCss(caption),
                           faceColour.lighter(108).name(QColor::HexArgb),
                           faceColour.darker(112).name(QColor::HexArgb)));
}

void ButtonEx::SetCaptionColour(Argb caption) {
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, ToQColor(caption));
    setPalette(p);
}

EditboxEx::EditboxEx(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_writing) {
            Q_EMIT ContentChanged();
        }
    });
}

void EditboxEx::WriteContent(const QString& text) {
    // The earlier state is restored rather than cleared, so a WriteContent called from a
    // textChanged handler does not end the silence of the outer one.
    const bool outer = m_writing;
    m_writing = true;
    setText(text);
    m_writing = outer;
}

void EditboxEx::UseOwnBoxSkin() {
    setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #FF922B; border-radius: 6px;"
                                 " padding: 0 6px; background: #FFFFFF; color: #212529; }"));
}

WindowEx::WindowEx(QWidget* parent, QWidget* skinnedWindow)
    : QWidget(parent), m_skinnedWindow(skinnedWindow),
      m_background(ToArgb(skinnedWindow->palette().color(QPalette::Window))) {
    // The skin lies in the window like any control and would otherwise take clicks meant for what
    // is beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WindowEx::SetBackground(Argb colour) {
    m_background = colour;
    // The colour goes to the skinned window, which must outlive this widget. A child widget paints
    // its palette's background only with autoFillBackground on.
    QPalette p = m_skinnedWindow->palette();
    p.setColor(QPalette::Window, ToQColor(colour));
    m_skinnedWindow->setPalette(p);
    m_skinnedWindow->setAutoFillBackground(true);
    m_skinnedWindow->update();
}

} // namespace platform

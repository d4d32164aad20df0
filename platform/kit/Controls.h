// The kit's simple kinds: LabelEx, ButtonEx, EditboxEx and WindowEx, drawn with Qt Widgets in a
// plain style that keeps the definitions' texts, fonts, places, sizes and colours.
#pragma once

#include "../WindowDefinition.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace platform {

// Static text with its own text colour and a background that may be transparent.
class LabelEx : public QLabel {
    Q_OBJECT
public:
    explicit LabelEx(QWidget* parent);
    void SetBackground(Argb colour);
    void SetTextColour(Argb colour);
    Argb Background() const { return m_background; }
    Argb TextColour() const { return m_textColour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Argb m_background = 0x00000000;
    Argb m_textColour = 0xFF000000;
};

// A push button; with a face skin it is a flat block of the face colour.
class ButtonEx : public QPushButton {
    Q_OBJECT
public:
    explicit ButtonEx(QWidget* parent);
    void SetFace(Argb face, Argb caption);
    void SetCaptionColour(Argb caption);
};

class EditboxEx : public QLineEdit {
    Q_OBJECT
public:
    explicit EditboxEx(QWidget* parent);
    void UseOwnBoxSkin();
};

// The kit's window skin: it carries the window's background colour. Its own rectangle lies under
// the other controls and draws nothing, so the skin's place never shows as a stray mark.
class WindowEx : public QWidget {
    Q_OBJECT
public:
    WindowEx(QWidget* parent, QWidget* skinnedWindow);
    void SetBackground(Argb colour);
    Argb Background() const { return m_background; }

private:
    QWidget* m_skinnedWindow;
    Argb m_background;
};

} // namespace platform

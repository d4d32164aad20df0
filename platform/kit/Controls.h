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

// A text box. ContentChanged follows every change of its text but the program's own writes
// (WriteContent): typing, deleting, pasting, cutting, undo and redo, input-method commits, drag
// and drop, and edits that assistive tools make through the accessibility interface, which set
// the text directly and so raise no textEdited.
class EditboxEx : public QLineEdit {
    Q_OBJECT
public:
    explicit EditboxEx(QWidget* parent);
    void UseOwnBoxSkin();
    // Sets the content without raising ContentChanged.
    void WriteContent(const QString& text);

Q_SIGNALS:
    void ContentChanged();

private:
    bool m_writing = false;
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

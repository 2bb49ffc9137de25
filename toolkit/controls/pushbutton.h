// Push buttons: a press action by left click, space, Enter or from code, and the release of any
// mouse button reported to the button where the press began.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>
#include <QPushButton>

class PushButton : public QPushButton {
    Q_OBJECT

public:
    explicit PushButton(QWidget *parent = nullptr);

    // Runs the press action at once, as a click would, and returns when it is done.
    void pressFromCode();

    QSize sizeHint() const override;
    // Where the caption is drawn, wrapped over as many lines as the button holds.
    QRect captionRect() const;

signals:
    // The press action: a left click released over the button, space, Enter, or from code.
    void activated();
    // A mouse button pressed on this button was released, wherever the pointer is now.
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // The keyboard focus arrived, by Tab, arrow keys or a mouse press.
    void focusReceived();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void runPressAction();

    Qt::MouseButtons m_pressedHere;
};

// A button that only a mouse press reaches (its screen gives it no press action, and it passes
// the focus on): a screen reader is offered no action and no focus on it.
class MouseOnlyButton : public PushButton {
    Q_OBJECT

public:
    using PushButton::PushButton;
};

// The one palette object standing for all palettes with these colours. The style caches drawn
// bevels under the palette's identity, and a screen that sets its own palette gets a new identity
// at every opening: drawn with the shared palette, its buttons reuse the bevels of the last
// opening instead of filling the cache anew.
QPalette sharedPalette(const QPalette &palette);

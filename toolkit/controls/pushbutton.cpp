// The press and release rules of the game's push buttons, and captions that wrap.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pushbutton.h"

#include "fixedwindow.h"
#include "fonts.h"
#include "textlines.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <vector>

PushButton::PushButton(QWidget *parent) : QPushButton(parent) {
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, &PushButton::runPressAction);
}

void PushButton::pressFromCode() {
    runPressAction();
}

void PushButton::runPressAction() {
    if (windowIsGone(this))
        return;
    const ActionScope scope(this);
    emit activated();
}

QSize PushButton::sizeHint() const {
    return size();
}

void PushButton::mousePressEvent(QMouseEvent *event) {
    // In a window that is not active a press makes the button the window's focus child without
    // a focus event; it is an arrival of the focus all the same.
    if (!hasFocus() && window()->focusWidget() == this && !windowIsGone(this))
        emit focusReceived();
    m_pressedHere |= event->button();
    if (event->button() == Qt::LeftButton) {
        QPushButton::mousePressEvent(event);
    }
    // Right and middle presses are taken here too, so their releases come back to this button
    // and never count as a press on the screen's background.
    event->accept();
}

void PushButton::mouseReleaseEvent(QMouseEvent *event) {
    const Qt::MouseButton button = event->button();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool pressedHere = m_pressedHere.testFlag(button);
    m_pressedHere &= ~Qt::MouseButtons(button);

    QPointer<PushButton> self(this);
    if (button == Qt::LeftButton)
        QPushButton::mouseReleaseEvent(event); // may run the press action, which may close us
    event->accept();
    if (self.isNull() || !pressedHere || windowIsGone(this))
        return;
    const ActionScope scope(this);
    emit mouseReleased(button, modifiers);
}

void PushButton::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (!event->isAutoRepeat())
            runPressAction();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // never passed on to a window that might treat it as "close"
        return;
    }
    QPushButton::keyPressEvent(event);
}

void PushButton::keyReleaseEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void PushButton::focusInEvent(QFocusEvent *event) {
    QPushButton::focusInEvent(event);
    if (!windowIsGone(this))
        emit focusReceived();
}

QRect PushButton::captionRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    QRect textRect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    textRect.adjust(1, 0, -1, 0);
    if (isDown() || isChecked())
        textRect.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    return textRect;
}

void PushButton::paintEvent(QPaintEvent *) {
    // The bevel from the style, then the caption wrapped over as many lines as the button holds.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette = sharedPalette(option.palette);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QRect textRect = captionRect();
    const std::optional<LineBox> box = designLineBoxOf(this);
    if (box || devicePixelRatioF() != 1.0) {
        painter.setPen(palette().color(QPalette::ButtonText));
        drawTextInside(painter, font(), box, textRect, Qt::AlignCenter | Qt::TextWordWrap, caption);
    } else {
        painter.drawItemText(textRect, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(),
                             caption, QPalette::ButtonText);
    }

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = textRect.adjusted(-1, -1, 1, 1) & rect().adjusted(3, 3, -3, -3);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

QPalette sharedPalette(const QPalette &palette) {
    // A handful in a whole run: the standard palette and the few that screens set. Past the
    // limit a palette is drawn as it comes, as without sharing.
    static std::vector<QPalette> known;
    for (const QPalette &each : known)
        if (each == palette)
            return each;
    if (known.size() < 16)
        known.push_back(palette);
    return palette;
}

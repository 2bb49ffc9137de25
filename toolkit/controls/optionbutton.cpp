// Option button: Enter presses it as space does; every arrow key moves along the group.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "optionbutton.h"

#include "fixedwindow.h"

#include <QKeyEvent>

OptionButton::OptionButton(QWidget *parent) : PushButton(parent) {
    setCheckable(true);
    connect(this, &QAbstractButton::toggled, this, [this](bool down) {
        if (!down || windowIsGone(this))
            return;
        const ActionScope scope(this);
        emit turnedDown();
    });
}

void OptionButton::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (!event->isAutoRepeat())
            setChecked(true);
        return;
    }
    // Qt moves by the arrow's direction on the screen, so that Up and Down find nothing in a
    // row of answers; as in any group of radio buttons, Down goes to the next and Up to the
    // one before, as Right and Left do.
    if ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        QKeyEvent along(event->type(), event->key() == Qt::Key_Down ? Qt::Key_Right : Qt::Key_Left,
                        event->modifiers(), event->text(), event->isAutoRepeat(), event->count());
        PushButton::keyPressEvent(&along);
        event->setAccepted(along.isAccepted());
        return;
    }
    PushButton::keyPressEvent(event);
}

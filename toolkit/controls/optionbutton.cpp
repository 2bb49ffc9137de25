// Option button: Enter presses it as space does.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "optionbutton.h"

#include "fixedwindow.h"

#include <QKeyEvent>

// The press action hangs on the toggled signal, so it runs when the button goes down, whatever put
// it down; being raised emits nothing.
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
        // The repeats of a held key are swallowed, and setChecked(true) on a button already down
        // emits no toggled.
        if (!event->isAutoRepeat())
            setChecked(true);
        return;
    }
    PushButton::keyPressEvent(event);
}

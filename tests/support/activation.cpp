// Mouse and keyboard activation of push buttons, through real events on real widgets.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "activation.h"

#include "pushbutton.h"
#include "screenwindow.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

// Sends a push button a real mouse click or key press. activate() does it once; activateTimes()
// repeats it and stops at the first failure. A true result means that the input was sent, not that
// the button reacted.
const char *activationName(Activation how) {
    switch (how) {
    case Activation::Mouse:
        return "mouse";
    case Activation::Space:
        return "space";
    case Activation::Return:
        return "Return";
    case Activation::KeypadEnter:
        return "keypad Enter";
    }
    return "?";
}

bool activate(PushButton *button, Activation how) {
    if (button == nullptr)
        return false;
    if (how == Activation::Mouse) {
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    QWidget *window = button->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    button->setFocus(Qt::TabFocusReason);
    // The focus is read back because setFocus() can have no effect, on a disabled button for
    // instance; no key is sent unless this button holds it.
    QWidget *focused = QApplication::focusWidget();
    if (focused != button)
        return false;
    switch (how) {
    case Activation::Space:
        QTest::keyClick(focused, Qt::Key_Space);
        break;
    case Activation::Return:
        QTest::keyClick(focused, Qt::Key_Return);
        break;
    case Activation::KeypadEnter:
        QTest::keyClick(focused, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Activation::Mouse:
        break;
    }
    return true;
}

bool activateTimes(PushButton *button, Activation how, int times) {
    QPointer<PushButton> alive(button);
    for (int i = 0; i < times; ++i) {
        // An activation may close the screen, so this is checked before each round: with times =
        // 3, a closing in round two gives false, in round three true.
        if (alive.isNull() || windowIsGone(alive))
            return false;
        if (!activate(alive, how))
            return false;
    }
    return true;
}

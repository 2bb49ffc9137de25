// Mouse input handed to the window as the platform hands it over, not to a widget: Qt finds the
// widget under the pointer, grabs the mouse for it at the press and routes the release there,
// wherever the pointer is by then.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace windowinput {

inline QWindow *handle(QWidget *widget) {
    return widget->window()->windowHandle();
}

inline QPoint at(QWidget *widget, QPoint local) {
    return widget->mapTo(widget->window(), local);
}

inline void press(QWidget *widget, Qt::MouseButton button, QPoint local,
                  Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(handle(widget), button, modifiers, at(widget, local));
}

inline void release(QWidget *widget, Qt::MouseButton button, QPoint local,
                    Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseRelease(handle(widget), button, modifiers, at(widget, local));
}

inline void move(QWidget *widget, QPoint local) {
    QTest::mouseMove(handle(widget), at(widget, local));
}

inline void click(QWidget *widget, Qt::MouseButton button, QPoint local,
                  Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(handle(widget), button, modifiers, at(widget, local));
}

inline void click(QWidget *widget, Qt::MouseButton button = Qt::LeftButton) {
    click(widget, button, widget->rect().center());
}

} // namespace windowinput

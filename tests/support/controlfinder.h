// Finding a screen's control by its object name, for the tests, the stress tester and benchmarks.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screenid.h"
#include "shell.h"

#include <QString>
#include <QWidget>
#include <QtGlobal>

// The control of type T (a widget or a timer) that the screen names `name`; never null. A
// missing screen, or a screen without such a control, is a fault of the program or of the caller,
// not a result to check: qFatal reports the screen, the control and its type, and the process
// aborts there. A QTest program stops at that test function, printing the message, and CTest
// counts the program failed; the stress tester and the benchmarks stop the same way.
template <typename T> T *control(const QWidget *screen, const QString &name) {
    const char *type = T::staticMetaObject.className();
    if (screen == nullptr)
        qFatal("no screen to find the %s %s in", type, qPrintable(name));
    T *found = screen->findChild<T *>(name);
    if (found == nullptr)
        qFatal("%s has no %s named %s", qPrintable(screen->objectName()), type, qPrintable(name));
    return found;
}

// The same, on the open screen `id` of the shell; fails the same way when that screen is closed.
template <typename T> T *control(const Shell &shell, ScreenId id, const QString &name) {
    const QWidget *screen = shell.window(id);
    if (screen == nullptr)
        qFatal("%s is not open, so it has no %s named %s", qPrintable(screenName(id)),
               T::staticMetaObject.className(), qPrintable(name));
    return control<T>(screen, name);
}

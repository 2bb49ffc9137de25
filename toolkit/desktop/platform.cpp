// Which of Qt's platforms the game runs on.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <QByteArrayList>
#include <QtGlobal>

QByteArray platformsWithX11First(const QByteArray &named) {
    const QByteArray trimmed = named.trimmed();
    if (trimmed.isEmpty())
        return "xcb";
    if (!trimmed.startsWith("wayland"))
        return named;
    // "wayland", "wayland-egl", "wayland:ARGUMENTS" or a list that begins with one of them.
    QByteArrayList platforms{"xcb"};
    for (const QByteArray &platform : trimmed.split(';'))
        if (!platform.isEmpty() && !platform.startsWith("xcb"))
            platforms << platform;
    return platforms.join(';');
}

void preferX11Platform() {
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", platformsWithX11First(qgetenv("QT_QPA_PLATFORM")));
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION"))
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
}

// Holds back the platform plugins' warnings while QApplication opens the display.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "displayguard.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::vector<HeldMessage> held;

void guardHandler(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtFatalMsg) {
        // The only fatal message QApplication's constructor gives: no platform plugin could be
        // initialised, that is, no display to open. Nothing is half-built that needs tearing down.
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
        QByteArray where;
        if (!wayland.isEmpty())
            where = " (WAYLAND_DISPLAY=" + wayland +
                    (display.isEmpty() ? "" : ", DISPLAY=" + display) + ")";
        else if (!display.isEmpty())
            where = " (DISPLAY=" + display + ")";
        else
            where = " (DISPLAY не задан)";
        std::fprintf(stderr, "pultokrat: не удалось открыть дисплей для окна игры%s\n",
                     where.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.push_back({type, QByteArray(context.category), text});
}

} // namespace

DisplayGuard::DisplayGuard() {
    held.clear();
    m_previous = qInstallMessageHandler(guardHandler);
}

DisplayGuard::~DisplayGuard() {
    disarm();
}

void DisplayGuard::disarm() {
    if (!m_armed)
        return;
    m_armed = false;
    qInstallMessageHandler(m_previous);
    // The display opened: whatever was said on the way is said now, as without the guard.
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        m_previous(message.type, context, message.text);
    }
    held.clear();
}

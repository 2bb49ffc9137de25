// Holds back the platform plugins' warnings while QApplication opens the display.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "displayguard.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::Literals::StringLiterals;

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
        const QByteArray line = noDisplayLine(text, qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
        // Qt's own word on its Wayland plugin first.
        if (line.contains("qt6-wayland"))
            for (const HeldMessage &message : held)
                if (message.text.contains(u"platform plugin \"wayland"))
                    std::fprintf(stderr, "%s\n", qPrintable(message.text));
        std::fprintf(stderr, "%s\n", line.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.push_back({type, QByteArray(context.category), text});
}

// Whether Qt's fatal message lists a Wayland plugin among those installed; true where it lists
// none at all (nothing to go by).
bool listsWaylandPlugin(const QString &qtFatalMessage) {
    const QString intro = u"Available platform plugins are: "_s;
    const qsizetype at = qtFatalMessage.indexOf(intro);
    if (at < 0)
        return true;
    const qsizetype from = at + intro.size();
    qsizetype to = qtFatalMessage.indexOf(u'\n', from);
    if (to < 0)
        to = qtFatalMessage.size();
    const QString list = qtFatalMessage.mid(from, to - from);
    for (const QString &plugin : list.split(u',', Qt::SkipEmptyParts))
        if (plugin.trimmed().startsWith(u"wayland"))
            return true;
    return false;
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

QByteArray noDisplayLine(const QString &qtFatalMessage, const QByteArray &display,
                         const QByteArray &waylandDisplay) {
    if (!waylandDisplay.isEmpty() && display.isEmpty() && !listsWaylandPlugin(qtFatalMessage))
        return "pultokrat: не удалось открыть окно игры на дисплее Wayland (WAYLAND_DISPLAY=" +
               waylandDisplay +
               "): нет модуля Qt для Wayland; установите пакет qt6-wayland "
               "(sudo apt install qt6-wayland)";
    QByteArray where;
    if (!waylandDisplay.isEmpty())
        where = " (WAYLAND_DISPLAY=" + waylandDisplay +
                (display.isEmpty() ? "" : ", DISPLAY=" + display) + ")";
    else if (!display.isEmpty())
        where = " (DISPLAY=" + display + ")";
    else
        where = " (DISPLAY не задан)";
    return "pultokrat: не удалось открыть дисплей для окна игры" + where;
}

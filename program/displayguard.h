// Start-up without a display: one clear line and exit status 1 instead of Qt's abort.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Lives while QApplication is constructed. When no windowing platform can be opened, Qt ends
// with a fatal message and abort(), after the platform plugins have printed their warnings;
// the guard holds those warnings back and turns the fatal message into one line on stderr and
// exit status 1 (noDisplayLine), after Qt's own warning where its Wayland plugin is what is
// missing. Once disarmed (or destroyed), the warnings it held go to the usual handler.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

    void disarm();

private:
    QtMessageHandler m_previous = nullptr;
    bool m_armed = true;
};

// The line that says why the game's window did not open, from Qt's fatal message (which lists
// the platform plugins installed) and the displays named: where Wayland is the only display and
// Qt has no plugin for it, that plugin and the package that brings it; otherwise the display
// that did not open.
QByteArray noDisplayLine(const QString &qtFatalMessage, const QByteArray &display,
                         const QByteArray &waylandDisplay);

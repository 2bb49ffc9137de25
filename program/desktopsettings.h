// The desktop's settings without the desktop's theme plugin. On a GTK-based desktop Qt would load
// its GTK 3 theme, and GTK with it, for what the game takes from a theme: a few settings, as
// the game draws its own look everywhere. Qt's built-in GNOME theme gives the same keyboard
// scheme and keys; the settings GTK would have read come from the desktop's XSETTINGS.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "xsettings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// What the environment says of the session, as Qt reads it to choose a platform theme.
struct SessionNames {
    QByteArrayView platform;       // QT_QPA_PLATFORM
    QByteArrayView namedTheme;     // QT_QPA_PLATFORMTHEME
    QByteArrayView currentDesktop; // XDG_CURRENT_DESKTOP
    QByteArrayView kdeFullSession; // KDE_FULL_SESSION
    QByteArrayView gnomeSessionId; // GNOME_DESKTOP_SESSION_ID
    QByteArrayView desktopSession; // DESKTOP_SESSION
};

// Qt's built-in theme that stands in for its GTK 3 theme: "gnome" where Qt tries X11 first,
// the player named no theme, and Qt would try its GTK 3 theme for the desktop (GNOME, Cinnamon,
// Unity, MATE, Xfce, LXDE); empty where Qt's own choice stands (a bare session, KDE, a theme the
// player named, another platform).
QByteArray standInTheme(const SessionNames &session);

// Before the application object: where standInTheme names a theme, Qt is told to look for none
// of the desktop's theme plugins and to build that theme.
void standInForDesktopTheme();

// What the GTK 3 theme handed Qt's style hints from the settings GTK reads, kept to the ranges
// GTK keeps them to; none where the manager publishes nothing.
struct DesktopHints {
    std::optional<int> doubleClickInterval; // Net/DoubleClickTime, ms
    std::optional<int> startDragDistance;   // Net/DndDragThreshold, px
    std::optional<int> cursorFlashTime;     // Net/CursorBlinkTime, ms; 0 without Net/CursorBlink
    std::optional<QString> iconTheme;       // Net/IconThemeName: the edit fields' menu icons
    friend bool operator==(const DesktopHints &, const DesktopHints &) = default;
};
DesktopHints hintsFromXSettings(const XSettings &settings);

// After the application object, where the built-in theme stands in: the desktop's settings from
// its XSETTINGS manager, now and whenever the manager changes them.
void followDesktopSettings();

// The desktop's settings without the desktop's theme plugin. On a GTK-based desktop Qt would load
// its GTK 3 theme, and GTK with it, only for the few settings the game takes from a theme: the
// game draws its own look everywhere. Qt's built-in GNOME theme gives the same keyboard scheme
// and keys, and the settings GTK would have read come from the desktop's XSETTINGS manager over
// the X connection Qt already has.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <map>
#include <optional>
#include <variant>

// What the environment says of the session, as Qt reads it to choose a platform theme.
struct SessionNames {
    QByteArrayView platform;       // QT_QPA_PLATFORM
    QByteArrayView namedTheme;     // QT_QPA_PLATFORMTHEME
    QByteArrayView currentDesktop; // XDG_CURRENT_DESKTOP
    QByteArrayView kdeFullSession; // KDE_FULL_SESSION
    QByteArrayView gnomeSessionId; // GNOME_DESKTOP_SESSION_ID
    QByteArrayView desktopSession; // DESKTOP_SESSION
};

// Qt's built-in theme that stands in for its GTK 3 theme: "gnome" when the program runs on X11,
// names no theme itself, and Qt would try the GTK 3 theme for the desktop (GNOME, Cinnamon,
// Unity, MATE, Xfce, LXDE); empty where Qt's own choice stands (a bare session, KDE, a theme the
// player named).
QByteArray standInTheme(const SessionNames &session);

// Before the application object: where standInTheme names a theme, Qt is told to leave the
// desktop's theme plugins out and to take that theme.
void standInForDesktopTheme();

// One setting of an XSETTINGS manager: a number, a text, or a colour (red, green, blue, alpha).
struct XColour {
    quint16 red, green, blue, alpha;
    friend bool operator==(const XColour &, const XColour &) = default;
};
using XSetting = std::variant<qint32, QByteArray, XColour>;
using XSettings = std::map<QByteArray, XSetting, std::less<>>;

// The settings in an _XSETTINGS_SETTINGS property, in either byte order; nothing past the first
// malformed entry.
XSettings parseXSettings(QByteArrayView property);

// The settings a theme hands Qt's style hints, from the XSETTINGS GTK reads them from and within
// the ranges GTK keeps them to; none where the manager publishes nothing.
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

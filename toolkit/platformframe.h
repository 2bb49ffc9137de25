// What the window manager is told about a screen's frame, and how a window comes back to the
// player.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "placement.h"

#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

// Before the application object exists: where an X display is at hand (an X11 session, or
// Xwayland under a Wayland compositor) and the user named no platform, the game runs on X11.
// Native Wayland ignores the fixed frames, the window placement and a side window's owner that
// the game relies on. Another platform named by QT_QPA_PLATFORM is left as it is.
void preferX11Platform();

// On X11: no moving, resizing, minimising or maximising; a close function only with a close box.
// Elsewhere nothing: Wayland lets no program pin its windows.
void applyFixedFrame(QWidget *window, bool closeBox);

// What the launcher of a later start handed over, by the freedesktop conventions: the startup
// notification id on X11 (its "_TIME" part is the moment of the player's request), the
// activation token on Wayland. Either may be empty.
struct ActivationRequest {
    QString startupId;
    QString activationToken;
};

// Brings a window back to the player: on X11 onto the workspace the player is on, out of
// shaded, and in front; with takeKeyboard it also becomes the active window, out of minimised or
// hidden ("show desktop"), by the request's time (or, without one, the X server's time now, as a
// player's request just made). Qt's own activation asks with the time of the game's last input
// and cannot bring back a window that is not mapped. Elsewhere: Qt's raising and activation,
// with the activation token where there is one.
void bringToPlayer(QWidget *window, const ActivationRequest &request, bool takeKeyboard);

// The X server's time now (0 off X11, or when the server cannot be asked).
std::uint32_t x11ServerTime();
// On X11: asks the window manager to take the window out of the maximised and full-screen states
// (_NET_WM_STATE), whether or not Qt has noticed that it put the window there.
void leaveGrownStates(QWidget *window);

// True while the window manager has the window maximised (either way) or full screen: on X11 as
// _NET_WM_STATE says, elsewhere as Qt knows it.
bool isGrown(QWidget *window);

// The desktop's monitors with the areas left to windows. On X11 every monitor that RandR names,
// or where only Xinerama joins them, every Xinerama head (Qt then sees one screen across all of
// them); each one's available area is its share of the window manager's work area
// (_NET_WORKAREA of the current workspace), panels and taskbars left out. Elsewhere Qt's screens.
std::vector<MonitorArea> desktopMonitors();

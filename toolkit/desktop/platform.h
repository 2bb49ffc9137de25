// Which of Qt's platforms the game runs on.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <string>

// Before the application object exists. Where an X display is at hand (an X11 session, or
// Xwayland under a Wayland compositor), the game runs on X11, also where QT_QPA_PLATFORM names
// Wayland (as players set it for all their Qt programs): on X11 the window manager keeps the fixed
// frames without a move, minimise or maximise, centres them and keeps a side window over its
// owner, none of which a Wayland client can ask for. The platform named stays behind X11, for the
// case that its display does not open. Another platform named by QT_QPA_PLATFORM is left as it is.
// On native Wayland Qt draws no title bar of its own (QT_WAYLAND_DISABLE_WINDOWDECORATION, unless
// the user set it): its one decoration offers minimise, maximise and close whatever the window
// allows, and a maximise that a fixed window cannot fill ends the program under weston.
void preferX11Platform();

// The platform list for QT_QPA_PLATFORM as named (empty: none named) where an X display is at
// hand: X11 first, the rest kept behind it; the same list where it names neither Wayland nor
// nothing.
QByteArray platformsWithX11First(const QByteArray &named);

// The accessibility bus that the X server's root window names (AT_SPI_BUS, which some desktops
// set), empty where there is none or the game is not on X11. Qt's screen-reader bridge connects
// to it as the first control is made, whether a screen reader runs or not. Any thread may ask.
std::string accessibilityBusOfDisplay();

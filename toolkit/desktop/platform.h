// Which of Qt's platforms the game runs on.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Before the application object exists: where an X display is at hand (an X11 session, or
// Xwayland under a Wayland compositor) and the user named no platform, the game runs on X11.
// Native Wayland ignores the fixed frames, the window placement and a side window's owner that
// the game relies on. Another platform named by QT_QPA_PLATFORM is left as it is.
void preferX11Platform();

// The accessibility bus that the X server's root window names (AT_SPI_BUS, which some desktops
// set), empty where there is none or the game is not on X11. Qt's screen-reader bridge connects
// to it as the first control is made, whether a screen reader runs or not. Any thread may ask.
std::string accessibilityBusOfDisplay();

// What the window manager is told about a screen's frame.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Before the application object exists: where an X display is at hand (an X11 session, or
// Xwayland under a Wayland compositor) and the user named no platform, the game runs on X11.
// Native Wayland ignores the fixed frames, the window placement and a side window's owner that
// the game relies on. Another platform named by QT_QPA_PLATFORM is left as it is.
void preferX11Platform();

// On X11: no moving, resizing, minimising or maximising; a close function only with a close box.
// Elsewhere nothing: Wayland lets no program pin its windows.
void applyFixedFrame(QWidget *window, bool closeBox);

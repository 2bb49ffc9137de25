// What the window manager is told a screen's frame allows, and the grown states it may put a
// window in anyway.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// On X11: no resizing, minimising or maximising; a close function only with a close box, a move
// function only where the window is to be movable. Elsewhere nothing: Wayland lets no program pin
// its windows. Sent again to a mapped window, it changes what the window manager offers.
void applyFixedFrame(QWidget *window, bool closeBox, bool movable);

// On X11: asks the window manager to take the window out of the maximised and full-screen states
// (_NET_WM_STATE), whether or not Qt has noticed that it put the window there.
void leaveGrownStates(QWidget *window);

// True while the window manager has the window maximised (either way) or full screen: on X11 as
// _NET_WM_STATE says, elsewhere as Qt knows it.
bool isGrown(QWidget *window);

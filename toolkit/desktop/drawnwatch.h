// When a window's drawing is on the screen: for a window that leaves only once the one taking its
// place shows fully drawn.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QObject;
class QWidget;

// How long a window waits at most for another to be drawn: the window system may never show it
// (a window manager that does not answer, a window put on another workspace).
constexpr int drawnBoundMs = 2000;

// Calls `then` once the window's next paint after this call is on the screen, or after
// drawnBoundMs, or at once when the window goes first; never after `owner` is gone. The paint
// comes after the window is exposed (mapped by the window manager), or, for a window already
// shown, because this asks for it.
// - X11: once Qt has handed the pixels of a paint to the X server that came after the server
//   showed the window, and showed it in front of `over` where one is given. Whatever the program
//   asks of the server afterwards (hiding another window) comes after them on the same
//   connection, and a compositing manager hears of the new pixels (Damage) before it hears of
//   the request.
// - Wayland: once the compositor has shown the frame holding the paint (the frame callback of
//   that commit, by which Qt times the window's next update request).
// - Elsewhere: once the paint is done.
void whenDrawn(QWidget *window, QObject *owner, std::function<void()> then,
               const QWidget *over = nullptr);

// True where the windows are on a display that someone looks at: not on Qt's offscreen and
// minimal platforms, which draw into memory only.
bool windowsAreSeen();

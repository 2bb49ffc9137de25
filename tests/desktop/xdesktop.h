// What the X server and the window manager say about the game's windows, read straight from
// the server: properties, places on the root window, frames and work areas.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QStringList>

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

namespace xdesktop {

xcb_connection_t *connection();
xcb_window_t rootWindow();
xcb_window_t id(const QWidget *window);
xcb_atom_t atom(const char *name);

// The 32-bit values of a window's property, whatever its type.
std::vector<std::uint32_t> property(xcb_window_t window, const char *name);
// The names of the atoms in a window's property (_NET_WM_STATE, _NET_WM_ALLOWED_ACTIONS).
QStringList atomNames(xcb_window_t window, const char *name);

// The client area on the root window, as the X server has it.
QRect clientOnRoot(const QWidget *window);
// The outer frame, caption bar included, from _NET_FRAME_EXTENTS; nothing while unframed.
std::optional<QRect> frameOnRoot(const QWidget *window);
// The window manager's work area on the current workspace; the whole root window where it names
// none.
QRect workArea();

// What the window manager shows above every client: the mapped override-redirect windows on the
// root that draw (not KWin's input-only borders), that the game did not make and that frame no
// client (KWin's frames are override-redirect too). Panels and helpers at rest, and short-lived
// ones such as metacity's minimise animation, an outline that takes the clicks that fall on it.
std::vector<xcb_window_t> foreignOverlays();

} // namespace xdesktop

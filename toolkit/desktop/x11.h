// The desktop part's own way to the X server: the game's connection, the atoms it names, and
// reading and asking with one round trip for several questions.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace x11 {

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

// The X connection, where the game runs on X11; none elsewhere.
xcb_connection_t *connection();

// The atoms the game names, interned together the first time one is needed: one round trip to
// the X server for all of them rather than one each.
enum class Atom : std::size_t {
    WorkArea,
    CurrentDesktop,
    MotifHints,
    WmState,
    MaximizedVert,
    MaximizedHorz,
    FullScreen,
    Shaded,
    WmDesktop,
    ActiveWindow,
    StartupInfoBegin,
    StartupInfo,
};

// The atom, or none where the server did not answer.
xcb_atom_t atom(xcb_connection_t *connection, Atom which);

// A property of a window (mostly the root window), asked for now and read with valuesOf later,
// so that several questions share one round trip.
xcb_get_property_cookie_t askProperty(xcb_connection_t *connection, xcb_window_t window, Atom name);

// The 32-bit values of the property asked for, whatever their type; none where the window has
// no such property (or the atom is unknown).
std::vector<std::uint32_t> valuesOf(xcb_connection_t *connection, xcb_get_property_cookie_t asked);

xcb_window_t rootOf(xcb_connection_t *connection);

// Whether the X server shows `window` now (mapped, and every window it lies in too) in front of
// `other`: its top-level window (its frame, where the window manager framed it) stands above
// the other's among the root's children, or the other is not shown at all. Without `other`,
// whether it is shown. A few round trips to the server.
bool standsInFront(xcb_connection_t *connection, xcb_window_t window,
                   xcb_window_t other = XCB_NONE);

// A request to the window manager about a window (EWMH: a client message to the root window).
void askWindowManager(xcb_connection_t *connection, xcb_window_t window, Atom type,
                      std::array<std::uint32_t, 5> data);

// EWMH source indications: a request of the application itself, and one the player made
// directly (as through a taskbar or pager).
constexpr std::uint32_t fromApplication = 1;
constexpr std::uint32_t fromPlayer = 2;

} // namespace x11

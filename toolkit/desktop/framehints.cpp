// What the window manager is told a screen's frame allows, and leaving the grown states.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framehints.h"

#include "x11.h"

#include <QWidget>

#include <algorithm>

using namespace x11;

namespace {

// The layout of the Motif hints property as it is sent: five 32-bit items, matching the format 32
// and the count 5 given in applyFixedFrame, so neither order nor widths may change.
struct MotifHints {
    std::uint32_t flags;
    std::uint32_t functions;
    std::uint32_t decorations;
    std::int32_t inputMode;
    std::uint32_t status;
};

// Bits of the flags field: they say which of the other fields the window manager is to heed.
constexpr std::uint32_t hintFunctions = 1u << 0;
constexpr std::uint32_t hintDecorations = 1u << 1;
constexpr std::uint32_t functionMove = 1u << 2;
constexpr std::uint32_t functionClose = 1u << 5;
constexpr std::uint32_t decorationBorder = 1u << 1;
constexpr std::uint32_t decorationTitle = 1u << 3;
constexpr std::uint32_t decorationMenu = 1u << 4;

// The order matters: leaveGrownStates sends the first two as a pair and the third by itself.
constexpr std::array grownStates{Atom::MaximizedVert, Atom::MaximizedHorz, Atom::FullScreen};

} // namespace

void applyFixedFrame(QWidget *window, bool closeBox, bool movable) {
    if (window == nullptr)
        return;
    xcb_connection_t *connection = x11::connection();
    if (connection == nullptr)
        return;
    const xcb_atom_t motifAtom = atom(connection, Atom::MotifHints);
    if (motifAtom == XCB_ATOM_NONE)
        return;
    // With a close box and not movable, functions is 32 and decorations 2 + 8 + 16 = 26; with
    // neither, functions is 0 and decorations 10, so border and title stay.
    const MotifHints hints{hintFunctions | hintDecorations,
                           (closeBox ? functionClose : 0u) | (movable ? functionMove : 0u),
                           decorationBorder | decorationTitle | (closeBox ? decorationMenu : 0u), 0,
                           0};
    // Replacing the whole property lets a later call withdraw what an earlier one allowed.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), motifAtom, motifAtom, 32, 5,
                        &hints);
    xcb_flush(connection);
}

bool isGrown(QWidget *window) {
    if (window == nullptr)
        return false;
    xcb_connection_t *connection = x11::connection();
    if (connection == nullptr)
        return (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
    // Read from the X server on each call, which waits for its answer.
    const std::vector<std::uint32_t> states =
        valuesOf(connection, askProperty(connection, static_cast<xcb_window_t>(window->winId()),
                                         Atom::WmState));
    // One state is enough, so a window maximised in height alone counts as grown.
    return std::any_of(grownStates.begin(), grownStates.end(), [&](Atom grown) {
        const xcb_atom_t known = atom(connection, grown);
        return known != XCB_ATOM_NONE &&
               std::find(states.begin(), states.end(), known) != states.end();
    });
}

void leaveGrownStates(QWidget *window) {
    xcb_connection_t *connection = x11::connection();
    if (window == nullptr || connection == nullptr)
        return;
    if (atom(connection, Atom::WmState) == XCB_ATOM_NONE)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    constexpr std::uint32_t remove = 0; // _NET_WM_STATE_REMOVE
    // A _NET_WM_STATE message names at most two states, so full screen needs a second one.
    askWindowManager(connection, id, Atom::WmState,
                     {remove, atom(connection, grownStates[0]), atom(connection, grownStates[1]),
                      fromApplication, 0});
    askWindowManager(connection, id, Atom::WmState,
                     {remove, atom(connection, grownStates[2]), 0, fromApplication, 0});
    // xcb buffers requests; this sends both without waiting for the window manager to act.
    xcb_flush(connection);
}

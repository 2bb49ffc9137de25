// What the X server and the window manager say about the game's windows, read straight from
// the server (properties, places on the root window, frames and work areas), and the client
// messages a desktop sends: the one X helper of the desktop tests and of xdesk, the monkey's.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

namespace xdesktop {

// Qt's own connection, in a test that runs on Qt's xcb platform; a program without it (xdesk)
// hands over the connection it opened, with the root window of its screen, before anything else.
void useConnection(xcb_connection_t *connection, xcb_window_t root);
xcb_connection_t *connection();
xcb_window_t rootWindow();
xcb_window_t id(const QWidget *window);
xcb_atom_t atom(const char *name);

// The 32-bit values of a window's property, whatever its type; empty where it is missing.
std::vector<std::uint32_t> property(xcb_window_t window, const char *name);
// The names of the atoms in a window's property (_NET_WM_STATE, _NET_WM_ALLOWED_ACTIONS).
QStringList atomNames(xcb_window_t window, const char *name);
// The bytes of a window's text property (WM_WINDOW_ROLE), empty where it is missing.
QByteArray text(xcb_window_t window, const char *name);

// The client area on the root window, as the X server has it; empty when the window is gone.
QRect clientOnRoot(xcb_window_t window);
QRect clientOnRoot(const QWidget *window);
// The outer frame, caption bar included, from _NET_FRAME_EXTENTS; nothing while unframed.
std::optional<QRect> frameOnRoot(const QWidget *window);
// The window manager's work area on the current workspace; the whole root window where it names
// none.
QRect workArea();
// The window that has the X server's keyboard focus, where the keys go (none, root or a window).
xcb_window_t inputFocus();
// Where the pointer is on the root window; (-1, -1) where the server does not say.
QPoint pointerOnRoot();

// The window manager's clients (_NET_CLIENT_LIST) as the X server stacks them, bottom first: by
// the place of each one's frame among the root window's children. Not _NET_CLIENT_LIST_STACKING,
// which fluxbox leaves in the order the windows were mapped.
std::vector<xcb_window_t> clientsBottomToTop();

// What the window manager shows above every client: the mapped override-redirect windows on the
// root that draw (not KWin's input-only borders), that the game did not make and that frame no
// client (KWin's frames are override-redirect too). Panels and helpers at rest, and short-lived
// ones such as metacity's minimise animation, an outline that takes the clicks that fall on it.
std::vector<xcb_window_t> foreignOverlays();

// A round trip through the window manager: it handles the X events it gets in their order, so
// once it has answered a request sent now, it has handled every request and input event sent
// before. The probe is a window of its own: where the window manager answers a request for the
// frame extents of a window it does not manage (_NET_REQUEST_FRAME_EXTENTS), one never mapped;
// elsewhere (KWin, fluxbox) one it manages, mapped minimised, never shown and in no taskbar,
// whose _NET_WM_STATE it is asked to change. Waits with Qt's events handled, where there is a Qt
// application.
class WindowManagerProbe {
public:
    WindowManagerProbe();
    ~WindowManagerProbe();
    WindowManagerProbe(const WindowManagerProbe &) = delete;
    WindowManagerProbe &operator=(const WindowManagerProbe &) = delete;

    // False where the window manager has not answered within the patience.
    bool roundTrip(int milliseconds = 5000);

private:
    xcb_window_t m_window = XCB_NONE;
    bool m_managed = false;
    bool m_below = false;
    bool m_answeredOnce = false;
};

// A client message to the window manager about a window (or about the desktop: the root), as
// a pager or a taskbar sends it.
void askWindowManager(xcb_window_t window, const char *type, std::array<std::uint32_t, 5> data);
// A client message straight to the window's own client, past the window manager.
void tellClient(xcb_window_t window, const char *type, std::array<std::uint32_t, 5> data);
// What a window manager sends when the player asks to close a window (its close box, Alt+F4, a
// taskbar): WM_DELETE_WINDOW in a WM_PROTOCOLS message to the client.
void requestClose(xcb_window_t window);

// Why the desktop tests cannot run here: no X server (Qt's xcb platform), no window manager on
// it, or no xdotool to send input through it; nothing when all three are there.
const char *whatTheDesktopLacks();
// Input through the X server (XTest): xdotool with these arguments, which must succeed.
void xdotool(const QStringList &args);

} // namespace xdesktop

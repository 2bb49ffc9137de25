// Bringing a window back to the player, by the freedesktop conventions on X11.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bringtoplayer.h"

#include "x11.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cstring>

using namespace x11;

namespace {

constexpr std::uint32_t allDesktops = 0xffffffffu;

// The moment of the player's request: the "_TIME" part of a startup notification id.
std::uint32_t startupTime(const QString &startupId) {
    const qsizetype at = startupId.lastIndexOf(u"_TIME");
    if (at < 0)
        return 0;
    bool ok = false;
    const std::uint32_t time = startupId.mid(at + 5).toUInt(&ok);
    return ok ? time : 0;
}

// Ends the launcher's startup notification (its busy pointer or taskbar entry): the message
// "remove: ID=..." on the root window, in pieces of 20 bytes.
void endStartupNotification(xcb_connection_t *connection, xcb_window_t window,
                            const QString &startupId) {
    QByteArray id = startupId.toUtf8();
    id.replace('\\', "\\\\").replace('"', "\\\"");
    const QByteArray message = "remove: ID=\"" + id + "\"";
    const xcb_atom_t begin = atom(connection, Atom::StartupInfoBegin);
    const xcb_atom_t more = atom(connection, Atom::StartupInfo);
    // The message ends with its terminating zero.
    for (qsizetype at = 0; at <= message.size(); at += 20) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = window;
        event.type = at == 0 ? begin : more;
        std::memcpy(event.data.data8, message.constData() + at,
                    static_cast<std::size_t>(std::min<qsizetype>(20, message.size() - at)));
        xcb_send_event(connection, 0, rootOf(connection), XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char *>(&event));
    }
}

} // namespace

void bringToPlayer(QWidget *window, const ActivationRequest &request, bool takeKeyboard) {
    if (window == nullptr)
        return;
    xcb_connection_t *connection = x11::connection();
    if (connection == nullptr) {
        // Wayland: the compositor decides, given the launcher's token (Qt reads it from the
        // environment when it asks for activation).
        if (!request.activationToken.isEmpty())
            qputenv("XDG_ACTIVATION_TOKEN", request.activationToken.toUtf8());
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->raise();
        if (takeKeyboard)
            window->activateWindow();
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = rootOf(connection);
    // Asked together, answered in one round trip.
    const xcb_get_property_cookie_t currentAsked =
        askProperty(connection, root, Atom::CurrentDesktop);
    const xcb_get_property_cookie_t desktopAsked = askProperty(connection, id, Atom::WmDesktop);
    const xcb_get_property_cookie_t statesAsked = askProperty(connection, id, Atom::WmState);
    const xcb_get_property_cookie_t activeAsked = askProperty(connection, root, Atom::ActiveWindow);
    const std::vector<std::uint32_t> current = valuesOf(connection, currentAsked);
    const std::vector<std::uint32_t> desktop = valuesOf(connection, desktopAsked);
    const std::vector<std::uint32_t> states = valuesOf(connection, statesAsked);
    const std::vector<std::uint32_t> active = valuesOf(connection, activeAsked);
    // Onto the workspace the player is on, rather than taking the player to the game's.
    if (!current.empty() && !desktop.empty() && desktop.front() != current.front() &&
        desktop.front() != allDesktops)
        askWindowManager(connection, id, Atom::WmDesktop, {current.front(), fromPlayer, 0, 0, 0});
    // Unrolled: a shaded window shows its caption bar only.
    const xcb_atom_t shaded = atom(connection, Atom::Shaded);
    if (shaded != XCB_ATOM_NONE && std::find(states.begin(), states.end(), shaded) != states.end())
        askWindowManager(connection, id, Atom::WmState, {0, shaded, 0, fromPlayer, 0});
    if (takeKeyboard) {
        // In front and active, out of minimised or "show desktop" too. The window manager weighs
        // the request's time against the player's last input elsewhere: the launcher's time of the
        // request, or now.
        std::uint32_t time = startupTime(request.startupId);
        if (time == 0)
            time = x11ServerTime();
        askWindowManager(connection, id, Atom::ActiveWindow,
                         {fromApplication, time, active.empty() ? 0u : active.front(), 0, 0});
        if (!request.startupId.isEmpty())
            endStartupNotification(connection, id, request.startupId);
    }
    xcb_flush(connection);
    // Not every window manager raises the window it activates (icewm does not).
    window->raise();
}

std::uint32_t x11ServerTime() {
    if (qGuiApp == nullptr || QGuiApplication::platformName() != u"xcb")
        return 0;
    // A connection of its own: Qt's reads its events on another thread, and the time comes in an
    // event, the property change of a window made for the purpose.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    std::uint32_t time = 0;
    if (xcb_connection_has_error(connection) == 0) {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const xcb_window_t window = xcb_generate_id(connection);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME,
                            XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(connection);
        while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
            const bool found = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
            if (found)
                time = reinterpret_cast<xcb_property_notify_event_t *>(event)->time;
            std::free(event);
            if (found)
                break;
        }
        xcb_destroy_window(connection, window);
    }
    xcb_disconnect(connection);
    return time;
}

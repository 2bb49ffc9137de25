// Motif window manager hints on X11 (Qt itself always allows moving), and the monitors with their
// work areas.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformframe.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xinerama.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

void preferX11Platform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

namespace {

struct MotifHints {
    std::uint32_t flags;
    std::uint32_t functions;
    std::uint32_t decorations;
    std::int32_t inputMode;
    std::uint32_t status;
};

constexpr std::uint32_t hintFunctions = 1u << 0;
constexpr std::uint32_t hintDecorations = 1u << 1;
constexpr std::uint32_t functionClose = 1u << 5;
constexpr std::uint32_t decorationBorder = 1u << 1;
constexpr std::uint32_t decorationTitle = 1u << 3;
constexpr std::uint32_t decorationMenu = 1u << 4;

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

// The X connection, where the game runs on X11.
xcb_connection_t *x11Connection() {
    if (qGuiApp == nullptr || QGuiApplication::platformName() != u"xcb")
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::optional<xcb_atom_t> internAtom(xcb_connection_t *connection, const char *name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    if (reply == nullptr)
        return std::nullopt;
    return reply->atom;
}

// The 32-bit values of a property of the root window.
std::vector<std::uint32_t> rootProperty(xcb_connection_t *connection, xcb_window_t root,
                                        const char *name) {
    const std::optional<xcb_atom_t> atom = internAtom(connection, name);
    if (!atom)
        return {};
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, *atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr));
    if (reply == nullptr || reply->format != 32)
        return {};
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The window manager's work area on the current workspace; nothing where it names none.
std::optional<QRect> workArea(xcb_connection_t *connection, xcb_window_t root) {
    const std::vector<std::uint32_t> area = rootProperty(connection, root, "_NET_WORKAREA");
    const std::vector<std::uint32_t> current =
        rootProperty(connection, root, "_NET_CURRENT_DESKTOP");
    std::size_t at = current.empty() ? 0 : std::size_t{current.front()} * 4;
    if (at + 4 > area.size())
        at = 0;
    if (area.size() < 4)
        return std::nullopt;
    const QRect rect(static_cast<int>(area[at]), static_cast<int>(area[at + 1]),
                     static_cast<int>(area[at + 2]), static_cast<int>(area[at + 3]));
    return rect.isValid() ? std::optional<QRect>(rect) : std::nullopt;
}

// The heads that Xinerama joins into one screen; none where it is not active.
std::vector<QRect> xineramaHeads(xcb_connection_t *connection) {
    const xcb_query_extension_reply_t *extension =
        xcb_get_extension_data(connection, &xcb_xinerama_id);
    if (extension == nullptr || !extension->present)
        return {};
    const ReplyPointer<xcb_xinerama_is_active_reply_t> active(
        xcb_xinerama_is_active_reply(connection, xcb_xinerama_is_active(connection), nullptr));
    if (active == nullptr || active->state == 0)
        return {};
    const ReplyPointer<xcb_xinerama_query_screens_reply_t> screens(xcb_xinerama_query_screens_reply(
        connection, xcb_xinerama_query_screens(connection), nullptr));
    if (screens == nullptr)
        return {};
    std::vector<QRect> heads;
    const xcb_xinerama_screen_info_t *info = xcb_xinerama_query_screens_screen_info(screens.get());
    const int count = xcb_xinerama_query_screens_screen_info_length(screens.get());
    for (int i = 0; i < count; ++i)
        heads.emplace_back(info[i].x_org, info[i].y_org, info[i].width, info[i].height);
    return heads;
}

} // namespace

std::vector<MonitorArea> desktopMonitors() {
    std::vector<MonitorArea> monitors;
    for (const QScreen *screen : QGuiApplication::screens())
        monitors.push_back({screen->geometry(), screen->availableGeometry()});
    xcb_connection_t *connection = x11Connection();
    if (connection == nullptr)
        return monitors;
    // Qt sees one screen where Xinerama alone joins the monitors (no RandR): its heads stand in.
    if (monitors.size() == 1) {
        const std::vector<QRect> heads = xineramaHeads(connection);
        if (heads.size() > 1) {
            monitors.clear();
            for (const QRect &head : heads)
                monitors.push_back({head, head});
        }
    }
    // Qt leaves the work area out of every screen's available area when there are several.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (const std::optional<QRect> area = workArea(connection, root))
        for (MonitorArea &monitor : monitors)
            monitor.available = monitor.geometry & *area;
    return monitors;
}

void applyFixedFrame(QWidget *window, bool closeBox) {
    if (window == nullptr)
        return;
    xcb_connection_t *connection = x11Connection();
    if (connection == nullptr)
        return;
    const std::optional<xcb_atom_t> motifAtom = internAtom(connection, "_MOTIF_WM_HINTS");
    if (!motifAtom)
        return;
    const MotifHints hints{hintFunctions | hintDecorations, closeBox ? functionClose : 0u,
                           decorationBorder | decorationTitle | (closeBox ? decorationMenu : 0u), 0,
                           0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), *motifAtom, *motifAtom, 32, 5,
                        &hints);
    xcb_flush(connection);
}

namespace {

constexpr const char *grownStateNames[] = {
    "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN"};

} // namespace

bool isGrown(QWidget *window) {
    if (window == nullptr)
        return false;
    xcb_connection_t *connection = x11Connection();
    if (connection == nullptr)
        return (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
    const std::optional<xcb_atom_t> state = internAtom(connection, "_NET_WM_STATE");
    if (!state)
        return false;
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()), *state,
                         XCB_ATOM_ATOM, 0, 64),
        nullptr));
    if (reply == nullptr || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (const char *name : grownStateNames) {
        const std::optional<xcb_atom_t> grown = internAtom(connection, name);
        if (grown && std::find(atoms, atoms + count, *grown) != atoms + count)
            return true;
    }
    return false;
}

void leaveGrownStates(QWidget *window) {
    xcb_connection_t *connection = x11Connection();
    if (window == nullptr || connection == nullptr)
        return;
    const std::optional<xcb_atom_t> state = internAtom(connection, "_NET_WM_STATE");
    if (!state)
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto remove = [&](const char *first, const char *second) {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = static_cast<xcb_window_t>(window->winId());
        event.type = *state;
        event.data.data32[0] = 0; // _NET_WM_STATE_REMOVE
        event.data.data32[1] = internAtom(connection, first).value_or(XCB_ATOM_NONE);
        event.data.data32[2] =
            second != nullptr ? internAtom(connection, second).value_or(XCB_ATOM_NONE) : 0;
        event.data.data32[3] = 1; // from an application
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&event));
    };
    remove(grownStateNames[0], grownStateNames[1]);
    remove(grownStateNames[2], nullptr);
    xcb_flush(connection);
}

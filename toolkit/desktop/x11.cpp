// The game's connection to the X server, its atoms, properties and requests to the window manager.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstring>

namespace x11 {

namespace {

// Wraps the XCB calls behind window-manager requests and stacking checks. Names are turned into
// atoms through one cached table, which property reads and client messages both use. Entries here
// are paired with the Atom enumerators by position alone, so both lists must change together and
// in the same order. A property read is split in two: askProperty sends the question, and valuesOf
// waits for the answer.
constexpr std::array atomNames{
    "_NET_WORKAREA",
    "_NET_CURRENT_DESKTOP",
    "_MOTIF_WM_HINTS",
    "_NET_WM_STATE",
    "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_STATE_SHADED",
    "_NET_WM_DESKTOP",
    "_NET_ACTIVE_WINDOW",
    "_NET_STARTUP_INFO_BEGIN",
    "_NET_STARTUP_INFO",
};

} // namespace

xcb_connection_t *connection() {
    if (qGuiApp == nullptr || QGuiApplication::platformName() != u"xcb")
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// An atom stands as long as the server does, which outlasts the game's one connection to it.
xcb_atom_t atom(xcb_connection_t *connection, Atom which) {
    // The table is kept for one connection and refilled when another is passed. An atom whose
    // reply failed is stored as XCB_ATOM_NONE and not asked for again on that connection.
    static xcb_connection_t *internedFor = nullptr;
    static std::array<xcb_atom_t, atomNames.size()> atoms{};
    if (internedFor != connection) {
        std::array<xcb_intern_atom_cookie_t, atomNames.size()> asked{};
        // All requests go out before the first reply is awaited; merging the two loops would cost
        // one round trip per name.
        for (std::size_t i = 0; i < atomNames.size(); ++i)
            asked[i] = xcb_intern_atom(
                connection, 0, static_cast<std::uint16_t>(std::strlen(atomNames[i])), atomNames[i]);
        for (std::size_t i = 0; i < atomNames.size(); ++i) {
            const ReplyPointer<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(connection, asked[i], nullptr));
            atoms[i] = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        }
        internedFor = connection;
    }
    return atoms[static_cast<std::size_t>(which)];
}

xcb_get_property_cookie_t askProperty(xcb_connection_t *connection, xcb_window_t window,
                                      Atom name) {
    // The length counts 32-bit units, so at most 16 KiB is returned. The first 0 leaves the
    // property in place after the read.
    return xcb_get_property(connection, 0, window, atom(connection, name),
                            XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
}

std::vector<std::uint32_t> valuesOf(xcb_connection_t *connection, xcb_get_property_cookie_t asked) {
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, asked, nullptr));
    // A missing property comes back as a reply of format 0, not as a null reply, so this check
    // covers it too.
    if (reply == nullptr || reply->format != 32)
        return {};
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 16 bytes give four values. The vector copies them before the reply
    // is freed.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t rootOf(xcb_connection_t *connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

namespace {

bool isViewable(xcb_connection_t *connection, xcb_window_t window) {
    const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window),
                                        nullptr));
    return attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The window's ancestor among the root's children; none where the window is gone.
xcb_window_t topLevelOf(xcb_connection_t *connection, xcb_window_t window) {
    // With a client inside a frame, the first pass moves up to the frame and the second finds the
    // root as its parent, so the frame is returned. The bound ends the walk after 16 round trips.
    for (int depth = 0; depth < 16; ++depth) {
        const ReplyPointer<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (tree == nullptr)
            return XCB_NONE;
        if (tree->parent == tree->root || tree->parent == XCB_NONE)
            return window;
        window = tree->parent;
    }
    return XCB_NONE;
}

} // namespace

bool standsInFront(xcb_connection_t *connection, xcb_window_t window, xcb_window_t other) {
    if (!isViewable(connection, window))
        return false;
    if (other == XCB_NONE || !isViewable(connection, other))
        return true;
    const xcb_window_t upper = topLevelOf(connection, window);
    const xcb_window_t lower = topLevelOf(connection, other);
    // With either top-level window unknown, or both the same, there is no order to compare: the
    // answer is then true exactly when the window's own ancestor was found.
    if (upper == XCB_NONE || lower == XCB_NONE || upper == lower)
        return upper != XCB_NONE;
    const ReplyPointer<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, rootOf(connection)), nullptr));
    if (tree == nullptr)
        return false;
    // The root's children, bottom first.
    const xcb_window_t *first = xcb_query_tree_children(tree.get());
    const xcb_window_t *last = first + xcb_query_tree_children_length(tree.get());
    // A later position is higher up: among children A, B, C, a window in C stands in front of one
    // in A.
    return std::find(first, last, upper) > std::find(first, last, lower);
}

void askWindowManager(xcb_connection_t *connection, xcb_window_t window, Atom type,
                      std::array<std::uint32_t, 5> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(connection, type);
    std::copy(data.begin(), data.end(), event.data.data32);
    // The message goes to the root with these masks because the window manager listens there;
    // event.window still names the window it concerns.
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

} // namespace x11

// Which of Qt's platforms the game runs on.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include "x11.h"

#include <QByteArrayList>
#include <QtGlobal>

// Picks the platform list Qt reads from the environment, and looks up one text property on the X
// root window. The first two functions touch environment variables alone and must run before Qt
// starts; the lookup needs the application object, since x11::connection() returns null without
// it.
QByteArray platformsWithX11First(const QByteArray &named) {
    const QByteArray trimmed = named.trimmed();
    if (trimmed.isEmpty())
        return "xcb";
    if (!trimmed.startsWith("wayland"))
        return named;
    // "wayland", "wayland-egl", "wayland:ARGUMENTS" or a list that begins with one of them.
    QByteArrayList platforms{"xcb"};
    // Empty entries and those starting with xcb are dropped, as xcb already leads:
    // "wayland-egl;;xcb;offscreen" becomes "xcb;wayland-egl;offscreen".
    for (const QByteArray &platform : trimmed.split(';'))
        if (!platform.isEmpty() && !platform.startsWith("xcb"))
            platforms << platform;
    return platforms.join(';');
}

void preferX11Platform() {
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", platformsWithX11First(qgetenv("QT_QPA_PLATFORM")));
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION"))
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
}

std::string accessibilityBusOfDisplay() {
    xcb_connection_t *connection = x11::connection();
    if (connection == nullptr)
        return {};
    static constexpr char name[] = "AT_SPI_BUS";
    // The 1 asks for the atom only if it already exists, so a server where nobody named it answers
    // XCB_ATOM_NONE and gains no new atom.
    const x11::ReplyPointer<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr));
    if (atom == nullptr || atom->atom == XCB_ATOM_NONE)
        return {};
    const x11::ReplyPointer<xcb_get_property_reply_t> address(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, x11::rootOf(connection), atom->atom,
                                                XCB_ATOM_STRING, 0, 1024),
                               nullptr));
    if (address == nullptr || address->format != 8)
        return {};
    // Copied by length, since property data need not end in a null byte, and before the reply is
    // freed.
    return {static_cast<const char *>(xcb_get_property_value(address.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(address.get()))};
}

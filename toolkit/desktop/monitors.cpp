// The desktop's monitors and the share of the work area left to windows on each.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitors.h"

#include "x11.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xinerama.h>

#include <optional>

using namespace x11;

namespace {

// The window manager's work area on the current workspace, from the two properties asked for;
// nothing where it names none.
std::optional<QRect> workArea(xcb_connection_t *connection, xcb_get_property_cookie_t areaAsked,
                              xcb_get_property_cookie_t currentAsked) {
    const std::vector<std::uint32_t> area = valuesOf(connection, areaAsked);
    const std::vector<std::uint32_t> current = valuesOf(connection, currentAsked);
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
    // Both asked at once: the second answer is no use when the first says no, but costs no wait.
    const xcb_xinerama_is_active_cookie_t activeAsked = xcb_xinerama_is_active(connection);
    const xcb_xinerama_query_screens_cookie_t screensAsked = xcb_xinerama_query_screens(connection);
    const ReplyPointer<xcb_xinerama_is_active_reply_t> active(
        xcb_xinerama_is_active_reply(connection, activeAsked, nullptr));
    const ReplyPointer<xcb_xinerama_query_screens_reply_t> screens(
        xcb_xinerama_query_screens_reply(connection, screensAsked, nullptr));
    if (active == nullptr || active->state == 0 || screens == nullptr)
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
    xcb_connection_t *connection = x11::connection();
    if (connection == nullptr)
        return monitors;
    // Everything asked before the first answer is awaited, so that the answers come back
    // together: whether the server has Xinerama (with the atoms, the first time), then the work
    // area with whether Xinerama is active.
    if (monitors.size() == 1)
        xcb_prefetch_extension_data(connection, &xcb_xinerama_id);
    const xcb_window_t root = rootOf(connection);
    const xcb_get_property_cookie_t areaAsked = askProperty(connection, root, Atom::WorkArea);
    const xcb_get_property_cookie_t currentAsked =
        askProperty(connection, root, Atom::CurrentDesktop);
    // The X server counts in its own pixels, the monitors in Qt's logical ones, scaled by each
    // screen's ratio (QT_SCALE_FACTOR) from its top-left corner, which stays the same in both.
    struct Scale {
        QRect native; // the monitor in the X server's pixels
        QPoint origin;
        qreal ratio;
    };
    std::vector<Scale> scales;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        scales.push_back({QRect(logical.topLeft(), (QSizeF(logical.size()) * ratio).toSize()),
                          logical.topLeft(), ratio});
    }
    // Qt sees one screen where Xinerama alone joins the monitors (no RandR): its heads stand in.
    if (monitors.size() == 1) {
        const std::vector<QRect> heads = xineramaHeads(connection);
        if (heads.size() > 1) {
            const Scale screen = scales.front();
            monitors.clear();
            scales.clear();
            for (const QRect &head : heads) {
                const QRect logical = logicalArea(head, screen.origin, screen.ratio);
                monitors.push_back({logical, logical});
                scales.push_back({head, screen.origin, screen.ratio});
            }
        }
    }
    // Qt leaves the work area out of every screen's available area when there are several.
    if (const std::optional<QRect> area = workArea(connection, areaAsked, currentAsked)) {
        std::vector<MonitorArea> usable;
        for (std::size_t i = 0; i < monitors.size(); ++i) {
            monitors[i].available =
                logicalArea(scales[i].native & *area, scales[i].origin, scales[i].ratio);
            if (!monitors[i].available.isEmpty())
                usable.push_back(monitors[i]);
        }
        // A monitor that the work area leaves out is none for windows: xfwm4 sizes its desktop
        // by the first monitor of an output split in two, and keeps every frame within 29 px of
        // that, so that a screen centred on the second monitor would end across the seam.
        if (!usable.empty())
            monitors = std::move(usable);
    }
    return monitors;
}

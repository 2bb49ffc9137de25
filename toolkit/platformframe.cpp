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
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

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

// The atoms the game names, interned together the first time one is needed: one round trip to
// the X server for all of them rather than one each. An atom stands as long as the server does,
// which outlasts the game's one connection to it.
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

// The atom, or none where the server did not answer.
xcb_atom_t atom(xcb_connection_t *connection, Atom which) {
    static xcb_connection_t *internedFor = nullptr;
    static std::array<xcb_atom_t, atomNames.size()> atoms{};
    if (internedFor != connection) {
        std::array<xcb_intern_atom_cookie_t, atomNames.size()> asked{};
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

// A property of a window (mostly the root window), asked for now and read with valuesOf later,
// so that several questions share one round trip.
xcb_get_property_cookie_t askProperty(xcb_connection_t *connection, xcb_window_t window,
                                      Atom name) {
    return xcb_get_property(connection, 0, window, atom(connection, name),
                            XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
}

// The 32-bit values of the property asked for, whatever their type; none where the window has
// no such property (or the atom is unknown).
std::vector<std::uint32_t> valuesOf(xcb_connection_t *connection, xcb_get_property_cookie_t asked) {
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, asked, nullptr));
    if (reply == nullptr || reply->format != 32)
        return {};
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t rootOf(xcb_connection_t *connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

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
    xcb_connection_t *connection = x11Connection();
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
    if (const std::optional<QRect> area = workArea(connection, areaAsked, currentAsked))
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
    const xcb_atom_t motifAtom = atom(connection, Atom::MotifHints);
    if (motifAtom == XCB_ATOM_NONE)
        return;
    const MotifHints hints{hintFunctions | hintDecorations, closeBox ? functionClose : 0u,
                           decorationBorder | decorationTitle | (closeBox ? decorationMenu : 0u), 0,
                           0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), motifAtom, motifAtom, 32, 5,
                        &hints);
    xcb_flush(connection);
}

namespace {

constexpr std::array grownStates{Atom::MaximizedVert, Atom::MaximizedHorz, Atom::FullScreen};

// A request to the window manager about a window (EWMH: a client message to the root window).
void askWindowManager(xcb_connection_t *connection, xcb_window_t window, Atom type,
                      std::array<std::uint32_t, 5> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(connection, type);
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

// EWMH source indications: a request of the application itself, and one the player made
// directly (as through a taskbar or pager).
constexpr std::uint32_t fromApplication = 1;
constexpr std::uint32_t fromPlayer = 2;
constexpr std::uint32_t allDesktops = 0xffffffffu;

} // namespace

bool isGrown(QWidget *window) {
    if (window == nullptr)
        return false;
    xcb_connection_t *connection = x11Connection();
    if (connection == nullptr)
        return (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
    const std::vector<std::uint32_t> states =
        valuesOf(connection, askProperty(connection, static_cast<xcb_window_t>(window->winId()),
                                         Atom::WmState));
    return std::any_of(grownStates.begin(), grownStates.end(), [&](Atom grown) {
        const xcb_atom_t known = atom(connection, grown);
        return known != XCB_ATOM_NONE &&
               std::find(states.begin(), states.end(), known) != states.end();
    });
}

void leaveGrownStates(QWidget *window) {
    xcb_connection_t *connection = x11Connection();
    if (window == nullptr || connection == nullptr)
        return;
    if (atom(connection, Atom::WmState) == XCB_ATOM_NONE)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    constexpr std::uint32_t remove = 0; // _NET_WM_STATE_REMOVE
    askWindowManager(connection, id, Atom::WmState,
                     {remove, atom(connection, grownStates[0]), atom(connection, grownStates[1]),
                      fromApplication, 0});
    askWindowManager(connection, id, Atom::WmState,
                     {remove, atom(connection, grownStates[2]), 0, fromApplication, 0});
    xcb_flush(connection);
}

namespace {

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
    xcb_connection_t *connection = x11Connection();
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

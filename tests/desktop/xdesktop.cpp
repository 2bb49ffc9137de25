// Reading the X server's view of the game's windows, and sending what a desktop sends.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "xdesktop.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace xdesktop {

namespace {

// xcb allocates replies with malloc and leaves them to the caller, so they must go back through
// free; the default delete of unique_ptr would not match.
struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

// While this is null, connection() and rootWindow() use Qt's connection; useConnection() sets both
// variables together.
xcb_connection_t *ownConnection = nullptr;
xcb_window_t ownRoot = XCB_NONE;

// The destination is where the server delivers the message, the window is the one the message is
// about: askWindowManager() gives two different ones, tellClient() the same one twice. Flushed
// here, so callers need no flush of their own.
void send(xcb_window_t destination, std::uint32_t mask, xcb_window_t window, const char *type,
          std::array<std::uint32_t, 5> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(type);
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(connection(), 0, destination, mask, reinterpret_cast<const char *>(&event));
    xcb_flush(connection());
}

} // namespace

// For a program without a QGuiApplication, such as xdesk: call it before the other functions here.
// The connection is only borrowed, and the caller disconnects it.
void useConnection(xcb_connection_t *connection, xcb_window_t root) {
    ownConnection = connection;
    ownRoot = root;
}

// A connection given to useConnection() goes before Qt's. Null when there is neither, as without a
// QGuiApplication or on a platform other than xcb.
xcb_connection_t *connection() {
    if (ownConnection != nullptr)
        return ownConnection;
    auto *x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t rootWindow() {
    if (ownConnection != nullptr)
        return ownRoot;
    // On Qt's connection this is the root of the first screen; a root given to useConnection() may
    // belong to another one.
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

xcb_window_t id(const QWidget *window) {
    // winId() creates the native window if the widget has none yet.
    return static_cast<xcb_window_t>(window->winId());
}

// The 0 is only_if_exists: a name that the server does not know yet becomes a new atom, so
// XCB_ATOM_NONE comes back only when the request fails. Each call costs a round trip.
xcb_atom_t atom(const char *name) {
    xcb_connection_t *c = connection();
    const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Reads a property of 32-bit values, whatever its type. An empty result may mean a missing
// property, a vanished window, another format or a list with nothing in it; callers cannot tell
// these apart. The length is asked in 4-byte units, so at most 4096 values come back.
std::vector<std::uint32_t> property(xcb_window_t window, const char *name) {
    xcb_connection_t *c = connection();
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
        nullptr));
    if (reply == nullptr || reply->format != 32)
        return {};
    const auto *data = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: four frame extents are 16 bytes, and 16 / 4 gives 4 values.
    return {data, data + xcb_get_property_value_length(reply.get()) / 4};
}

QStringList atomNames(xcb_window_t window, const char *name) {
    xcb_connection_t *c = connection();
    QStringList names;
    for (std::uint32_t value : property(window, name)) {
        // One round trip for each atom; a value that names no atom is left out, so the list can be
        // shorter than the property.
        const ReplyPointer<xcb_get_atom_name_reply_t> reply(
            xcb_get_atom_name_reply(c, xcb_get_atom_name(c, value), nullptr));
        if (reply != nullptr)
            names.append(QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                                             xcb_get_atom_name_name_length(reply.get())));
    }
    return names;
}

// The counterpart of property() for 8-bit data, cut after 256 units of 4 bytes, that is 1024
// bytes. The bytes are returned as they are, without decoding.
QByteArray text(xcb_window_t window, const char *name) {
    xcb_connection_t *c = connection();
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr));
    if (reply == nullptr || reply->format != 8)
        return {};
    // The length is passed along because the server does not end the data with a null byte.
    return {static_cast<const char *>(xcb_get_property_value(reply.get())),
            xcb_get_property_value_length(reply.get())};
}

// The geometry gives a position relative to the parent, which is the frame once a window manager
// has put the window in one. So the position comes from translating the window's own origin to the
// root, and only the size from the geometry. A null rectangle when either request fails.
QRect clientOnRoot(xcb_window_t window) {
    xcb_connection_t *c = connection();
    const ReplyPointer<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, rootWindow(), 0, 0), nullptr));
    const ReplyPointer<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (reply == nullptr || geometry == nullptr)
        return {};
    return {reply->dst_x, reply->dst_y, geometry->width, geometry->height};
}

QRect clientOnRoot(const QWidget *window) {
    return clientOnRoot(id(window));
}

std::optional<QRect> frameOnRoot(const QWidget *window) {
    const std::vector<std::uint32_t> extents = property(id(window), "_NET_FRAME_EXTENTS");
    if (extents.size() != 4)
        return std::nullopt;
    // The property lists left, right, top, bottom, while adjusted() takes left, top, right,
    // bottom, hence the order 0, 2, 1, 3. With extents 2, 2, 20, 4 a client of 200 by 100 at (100,
    // 100) has a frame of 204 by 124 at (98, 80).
    return clientOnRoot(window).adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]),
                                         int(extents[3]));
}

// Besides a window this can be XCB_INPUT_FOCUS_POINTER_ROOT, or XCB_NONE when nothing has the
// focus or the request fails.
xcb_window_t inputFocus() {
    xcb_connection_t *c = connection();
    xcb_get_input_focus_reply_t *reply =
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t focus = reply != nullptr ? reply->focus : xcb_window_t(XCB_NONE);
    std::free(reply);
    return focus;
}

QPoint pointerOnRoot() {
    xcb_connection_t *c = connection();
    xcb_query_pointer_reply_t *reply =
        xcb_query_pointer_reply(c, xcb_query_pointer(c, rootWindow()), nullptr);
    // (-1, -1) stands for a failed request, as no pointer position on the root is negative.
    const QPoint at = reply != nullptr ? QPoint(reply->root_x, reply->root_y) : QPoint(-1, -1);
    std::free(reply);
    return at;
}

namespace {

// The child of the root window that holds the window: its frame, or itself where unframed; none
// where it is gone.
xcb_window_t topLevelOf(xcb_window_t window) {
    xcb_connection_t *c = connection();
    // Climbs one parent at a time: a client inside an inner window inside a frame is found at the
    // third query. The limit ends the climb after 8 levels with XCB_NONE.
    for (int depth = 0; depth < 8; ++depth) {
        const ReplyPointer<xcb_query_tree_reply_t> up(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (up == nullptr)
            return XCB_NONE;
        if (up->parent == up->root)
            return window;
        window = up->parent;
    }
    return XCB_NONE;
}

} // namespace

std::vector<xcb_window_t> clientsBottomToTop() {
    xcb_connection_t *c = connection();
    const ReplyPointer<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, rootWindow()), nullptr));
    if (tree == nullptr)
        return {};
    // The server lists children in stacking order, bottom first, so an index in this array is a
    // height in the stack.
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const xcb_window_t *end = children + xcb_query_tree_children_length(tree.get());
    std::vector<std::pair<std::ptrdiff_t, xcb_window_t>> placed;
    // _NET_CLIENT_LIST is in the order of mapping, not of stacking, so each client takes the place
    // of its top-level window. A client that has gone gives XCB_NONE, which is not among the
    // children, and drops out.
    for (xcb_window_t client : property(rootWindow(), "_NET_CLIENT_LIST")) {
        const xcb_window_t *at = std::find(children, end, topLevelOf(client));
        if (at != end)
            placed.emplace_back(at - children, client);
    }
    // Pairs compare by place first: clients at places 5 and 2 come out as 2, then 5. The window id
    // decides only where two share a place.
    std::sort(placed.begin(), placed.end());
    std::vector<xcb_window_t> clients;
    for (const auto &[place, client] : placed)
        clients.push_back(client);
    return clients;
}

// Finds visible top-level windows that bypass the window manager and are neither widgets of this
// process nor frames, in stacking order from the bottom.
std::vector<xcb_window_t> foreignOverlays() {
    xcb_connection_t *c = connection();
    const xcb_window_t root = rootWindow();
    // The top-level windows that hold a client of the window manager: their frames, which KWin
    // makes override-redirect too.
    std::vector<xcb_window_t> framing;
    for (xcb_window_t window : property(root, "_NET_CLIENT_LIST"))
        if (const xcb_window_t top = topLevelOf(window); top != XCB_NONE)
            framing.push_back(top);
    const ReplyPointer<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (tree == nullptr)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // Asked together, answered in one round trip.
    std::vector<xcb_get_window_attributes_cookie_t> asked;
    for (int i = 0; i < count; ++i)
        asked.push_back(xcb_get_window_attributes(c, children[i]));
    std::vector<xcb_window_t> overlays;
    for (int i = 0; i < count; ++i) {
        const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, asked[static_cast<std::size_t>(i)], nullptr));
        // The attributes are null for a window destroyed since the tree was read. Input-only
        // windows are passed over because they draw nothing, and QWidget::find() knows only this
        // process's widgets.
        if (attributes != nullptr && attributes->override_redirect != 0 &&
            attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
            attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT &&
            QWidget::find(children[i]) == nullptr &&
            std::find(framing.begin(), framing.end(), children[i]) == framing.end())
            overlays.push_back(children[i]);
    }
    return overlays;
}

QRect workArea() {
    const std::vector<std::uint32_t> area = property(rootWindow(), "_NET_WORKAREA");
    const std::vector<std::uint32_t> current = property(rootWindow(), "_NET_CURRENT_DESKTOP");
    // The work areas follow one another, four numbers to a desktop: desktop 2 starts at index 8.
    std::size_t at = current.empty() ? 0 : std::size_t{current.front()} * 4;
    // A list too short for the current desktop falls back to the first area: on desktop 1 with
    // only four numbers, 4 + 4 exceeds 4.
    if (at + 4 > area.size())
        at = 0;
    if (area.size() < 4) {
        // KWin names none: the whole root window is left to windows.
        xcb_connection_t *c = connection();
        const ReplyPointer<xcb_get_geometry_reply_t> root(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, rootWindow()), nullptr));
        return root != nullptr ? QRect(0, 0, root->width, root->height) : QRect();
    }
    return {int(area[at]), int(area[at + 1]), int(area[at + 2]), int(area[at + 3])};
}

namespace {

// Waits until the condition holds; with askAgain, asking again every quarter of a second.
bool waitAsking(const std::function<void()> &ask, const std::function<bool()> &answered,
                int milliseconds, bool askAgain = true) {
    // The first request goes out at once, but with no time given nothing is asked and the result
    // is false. The deadline is looked at only between rounds, so a slow reply inside a callback
    // can overrun it.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    auto nextAsk = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::chrono::steady_clock::now() >= nextAsk) {
            ask();
            xcb_flush(connection());
            // The largest time point is never reached, so without askAgain the request is sent
            // once.
            nextAsk = askAgain ? std::chrono::steady_clock::now() + std::chrono::milliseconds(250)
                               : std::chrono::steady_clock::time_point::max();
        }
        if (answered())
            return true;
        if (xcb_connection_has_error(connection()) != 0)
            return false;
        // Lets a Qt program go on handling its own events during the wait; xdesk has no
        // application object and only sleeps.
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

} // namespace

// Makes a tiny unmapped window and picks the way roundTrip() will use it: unmanaged, by asking for
// frame extents, or managed, by changing a window state.
WindowManagerProbe::WindowManagerProbe() {
    xcb_connection_t *c = connection();
    m_window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, rootWindow(), -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_flush(c);
    // Fluxbox names the request but answers it once at most for a window it does not manage:
    // the window manager must answer it twice.
    const std::vector<std::uint32_t> supported = property(rootWindow(), "_NET_SUPPORTED");
    const bool named = std::find(supported.begin(), supported.end(),
                                 atom("_NET_REQUEST_FRAME_EXTENTS")) != supported.end();
    // The trials need m_managed still false, so that they take the frame extents path. They stop
    // at the first failure: a window manager that does not name the request is not tried, and one
    // that misses the first answer is not asked for the second.
    m_managed = !named || !roundTrip(1000) || !roundTrip(1000);
    if (!m_managed)
        return;
    // Mapped minimised (ICCCM WM_HINTS: the initial state flag, IconicState), never shown, and
    // in no taskbar or pager.
    const std::array<std::uint32_t, 9> hints{2, 0, 3, 0, 0, 0, 0, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS,
                        32, hints.size(), hints.data());
    const std::array<xcb_atom_t, 2> states{atom("_NET_WM_STATE_SKIP_TASKBAR"),
                                           atom("_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM,
                        32, states.size(), states.data());
    // Mapped last, because the window manager reads the hints and the initial states when it takes
    // the window over.
    xcb_map_window(c, m_window);
    xcb_flush(c);
}

WindowManagerProbe::~WindowManagerProbe() {
    xcb_destroy_window(connection(), m_window);
    xcb_flush(connection());
}

// True once the window manager has visibly acted on a request sent during this call, which shows
// that it is handling its events again; false when the time runs out.
bool WindowManagerProbe::roundTrip(int milliseconds) {
    if (!m_managed) {
        // Right after its start openbox now and then lets a request go unanswered: until the
        // first answer, the request is asked again. Not after it: every answer looks the same,
        // and a late answer to an earlier request would end a later round trip too early.
        xcb_delete_property(connection(), m_window, atom("_NET_FRAME_EXTENTS"));
        // The property was deleted just before, so finding it again means that the window manager
        // has written it.
        const bool answered = waitAsking(
            [this] {
                askWindowManager(m_window, "_NET_REQUEST_FRAME_EXTENTS", {0, 0, 0, 0, 0});
            },
            [this] { return !property(m_window, "_NET_FRAME_EXTENTS").empty(); }, milliseconds,
            !m_answeredOnce);
        m_answeredOnce = m_answeredOnce || answered;
        return answered;
    }
    // Managed once the window manager has put it in its place, minimised.
    const auto managed = [this] {
        // State 3 is IconicState, and the second value says that there is no icon window; both
        // must match.
        return property(m_window, "WM_STATE") == std::vector<std::uint32_t>({3, XCB_NONE});
    };
    // Nothing to ask here, only to wait for. This wait and the one below each get the full time,
    // so a call can take up to twice the milliseconds given.
    if (!waitAsking([] {}, managed, milliseconds))
        return false;
    // Below the other windows or not, which changes nothing on the screen for a window never
    // shown; added or taken away, not toggled, so that a request asked twice changes it once.
    const bool wanted = !m_below;
    const xcb_atom_t below = atom("_NET_WM_STATE_BELOW");
    const bool answered = waitAsking(
        [this, wanted, below] {
            // The data are the action (1 adds, 0 removes), the state, no second state, and 2 for a
            // request from a pager or similar tool.
            askWindowManager(m_window, "_NET_WM_STATE", {wanted ? 1u : 0u, below, 0, 2, 0});
        },
        [this, wanted, below] {
            const std::vector<std::uint32_t> states = property(m_window, "_NET_WM_STATE");
            // Each successful call reverses the state: the first waits for the atom to appear, the
            // next for it to go. The previous answer therefore cannot pass for the new one.
            return (std::find(states.begin(), states.end(), below) != states.end()) == wanted;
        },
        milliseconds);
    // After a timeout m_below keeps its value, and the next call asks for the same state again.
    if (answered)
        m_below = wanted;
    return answered;
}

void askWindowManager(xcb_window_t window, const char *type, std::array<std::uint32_t, 5> data) {
    // Window managers listen on the root with these two masks, so the message goes there and names
    // the window it concerns inside.
    send(rootWindow(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
         window, type, data);
}

void tellClient(xcb_window_t window, const char *type, std::array<std::uint32_t, 5> data) {
    // With no event mask the server hands the message to the client that made the window.
    send(window, XCB_EVENT_MASK_NO_EVENT, window, type, data);
}

// Only a request: the client decides, and a widget whose closeEvent() ignores the event stays
// open.
void requestClose(xcb_window_t window) {
    tellClient(window, "WM_PROTOCOLS", {atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME, 0, 0, 0});
}

// Returns the reason to skip, or null when nothing is lacking. The platform is checked first,
// because reading a property needs an X connection.
const char *whatTheDesktopLacks() {
    if (QGuiApplication::platformName() != u"xcb"_s)
        return "needs an X server: run under tests/desktop/on-xvfb.sh with QT_QPA_PLATFORM=xcb";
    if (property(rootWindow(), "_NET_SUPPORTING_WM_CHECK").empty())
        return "needs a window manager on the display: run under tests/desktop/under-wm.sh";
    if (QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
        return "xdotool (package xdotool) is not installed";
    return nullptr;
}

void xdotool(const QStringList &args) {
    static const QString program = QStandardPaths::findExecutable(u"xdotool"_s);
    // execute() waits for xdotool to end and returns a negative number if it cannot start or
    // crashes, which fails the comparison too. A failed QCOMPARE returns from this function only;
    // the calling test runs on unless it checks for the failure.
    QCOMPARE(QProcess::execute(program, args), 0);
}

} // namespace xdesktop

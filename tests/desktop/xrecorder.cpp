// Listening to the X server on a connection of the test's own, and replaying what it heard.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "xrecorder.h"

#include <QRegion>

#include <xcb/damage.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// XCB hands out replies, errors and events as malloc'ed blocks, so they are released with free
// rather than delete. Held this way, they are released on each early return too.
struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

// Not an X event type: a window drew (Damage).
constexpr std::uint8_t damageKind = 0;

// Used for fault lines and the account. A kind without a case here still gets a line, with its
// bare event number.
QString kindName(std::uint8_t kind) {
    switch (kind) {
    case damageKind:
        return u"drawn"_s;
    case XCB_CREATE_NOTIFY:
        return u"created"_s;
    case XCB_DESTROY_NOTIFY:
        return u"destroyed"_s;
    case XCB_MAP_NOTIFY:
        return u"mapped"_s;
    case XCB_UNMAP_NOTIFY:
        return u"unmapped"_s;
    case XCB_REPARENT_NOTIFY:
        return u"reparented"_s;
    case XCB_CONFIGURE_NOTIFY:
        return u"configured"_s;
    default:
        return u"event %1"_s.arg(kind);
    }
}

} // namespace

// The state of the windows at one moment of the account.
struct XRecorder::Replay {
    // What the account says of one watched window. Its entry is made by the first structure event
    // reported on the window itself, so a window that is watched but not yet heard of has none.
    struct Client {
        bool mapped = false;
        xcb_window_t frame = XCB_NONE; // the top-level window that holds it
        QRegion drawn;                 // since it was last shown
    };

    xcb_window_t root = XCB_NONE;
    std::vector<xcb_window_t> stack; // the root's children, bottom first
    // Keyed by top-level window, frames included. A window with no entry counts as unmapped in
    // shown(), which is what becomes of a destroyed frame.
    std::map<xcb_window_t, bool> topMapped;
    std::map<xcb_window_t, Client> clients;

    // Two conditions have to hold: the client window is mapped, and so is the top-level window
    // holding it. A client mapped inside a frame that is still unmapped is therefore not shown.
    bool shown(xcb_window_t window) const {
        const auto client = clients.find(window);
        if (client == clients.end() || !client->second.mapped)
            return false;
        const auto frame = topMapped.find(client->second.frame);
        return frame != topMapped.end() && frame->second;
    }
    bool whole(xcb_window_t window, QSize size) const {
        return shown(window) && clients.at(window).drawn.contains(QRect(QPoint(0, 0), size));
    }
    // Used for the wording of a fault. Drawing outside the window's size is cut off first, and the
    // division rounds down: for a 200x100 window with 150x100 drawn, 15000 * 100 / 20000 gives 75.
    // The divisor is at least 1, so an empty size does not divide by zero.
    int drawnPercent(xcb_window_t window, QSize size) const {
        const auto client = clients.find(window);
        if (client == clients.end())
            return 0;
        const QRegion inside = client->second.drawn & QRect(QPoint(0, 0), size);
        qint64 pixels = 0;
        for (const QRect &rect : inside)
            pixels += qint64(rect.width()) * rect.height();
        return int(pixels * 100 / std::max<qint64>(1, qint64(size.width()) * size.height()));
    }
    // Counts from the bottom, so a larger number is nearer the player. It compares frames, not
    // clients, since the root's children are what is stacked. The window must already have an
    // entry in clients, or at() throws; faults() asks only about shown windows, which have one.
    int stackPlace(xcb_window_t window) const {
        const auto at = std::find(stack.begin(), stack.end(), clients.at(window).frame);
        return at == stack.end() ? -1 : int(at - stack.begin());
    }

    // Takes the state one event further. A watched window lying directly on the root is reported
    // twice, once on the root and once on itself: the first report feeds the stack and topMapped,
    // the second feeds clients. Records must be applied in the order heard, as each changes what
    // the earlier ones left.
    void apply(const Record &r, const std::map<xcb_window_t, Watched> &watched) {
        if (r.kind == damageKind) {
            // Drawing heard while the window or its frame is unmapped is dropped, since it put
            // nothing on the screen.
            if (shown(r.window))
                clients[r.window].drawn += r.area;
            return;
        }
        if (r.reported == root) {
            const auto erase = [this](xcb_window_t window) {
                stack.erase(std::remove(stack.begin(), stack.end(), window), stack.end());
            };
            switch (r.kind) {
            case XCB_CREATE_NOTIFY:
                erase(r.window); // made between the start of listening and the first look
                stack.push_back(r.window);
                topMapped[r.window] = false;
                break;
            case XCB_DESTROY_NOTIFY:
                erase(r.window);
                topMapped.erase(r.window);
                break;
            case XCB_REPARENT_NOTIFY:
                // A window taken into a frame leaves the root's children; one given back to the
                // root goes on top of them.
                erase(r.window);
                if (r.other == root)
                    stack.push_back(r.window);
                break;
            case XCB_CONFIGURE_NOTIFY: {
                // The window is taken out before its sibling is looked up, so that the position
                // found is valid for the insertion. With the stack A, B, C and A reported above C,
                // the stack becomes B, C and then B, C, A. No sibling means the bottom; a sibling
                // not in the list puts the window on top.
                erase(r.window);
                const auto below = std::find(stack.begin(), stack.end(), r.other);
                if (r.other == XCB_NONE)
                    stack.insert(stack.begin(), r.window);
                else
                    stack.insert(below == stack.end() ? stack.end() : below + 1, r.window);
                break;
            }
            case XCB_MAP_NOTIFY:
                topMapped[r.window] = true;
                break;
            case XCB_UNMAP_NOTIFY:
                topMapped[r.window] = false;
                break;
            default:
                break;
            }
        }
        // From here on only a watched window's report on itself counts. The root's report of the
        // same change has done its part above and must not be applied to the client a second time.
        if (r.reported != r.window || watched.count(r.window) == 0)
            return;
        Client &client = clients[r.window];
        // Until a reparent is heard, the window is taken to be its own top-level window.
        if (client.frame == XCB_NONE)
            client.frame = r.window;
        switch (r.kind) {
        case XCB_MAP_NOTIFY:
            client.mapped = true;
            // A newly mapped window starts with nothing drawn, so drawing from an earlier showing
            // does not count for this one.
            client.drawn = {};
            break;
        case XCB_UNMAP_NOTIFY:
        case XCB_DESTROY_NOTIFY:
            client.mapped = false;
            client.drawn = {};
            break;
        case XCB_REPARENT_NOTIFY:
            // The direct parent may itself lie inside the window manager's frame, so the top-level
            // ancestor that the listener looked up is taken. It is the one whose mapping and
            // stacking are reported on the root.
            client.frame = r.other == root ? r.window : r.frame;
            break;
        default:
            break;
        }
    }
};

// Each step that fails returns with m_valid still false: watch() then does nothing and no thread
// runs. The listener starts last, after the root, the event number, the own window and the first
// stack are set, because it reads such members without the lock.
XRecorder::XRecorder() {
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection) != 0)
        return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    // XCB keeps this reply cached with the connection and owns it, so it is not put in a
    // ReplyPointer.
    const xcb_query_extension_reply_t *damage =
        xcb_get_extension_data(m_connection, &xcb_damage_id);
    if (damage == nullptr || !damage->present)
        return;
    // Extension events get their numbers from the server at run time, so the number to listen for
    // is the extension's base plus the offset of the notify event.
    m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    const ReplyPointer<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
        m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));
    if (version == nullptr)
        return;
    // Asked for before the tree is queried. The other way round, a window created between the two
    // requests would be neither in the first stack nor in the events.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    // The listener blocks waiting for events, so it needs one that the destructor can cause. This
    // window exists for that: input-only, one pixel in size, and the connection selects its
    // property changes. The creation is checked, since without the window the thread could not be
    // told to end.
    m_own = xcb_generate_id(m_connection);
    const std::uint32_t ownMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (const ReplyPointer<xcb_generic_error_t> error(xcb_request_check(
            m_connection,
            xcb_create_window_checked(m_connection, 0, m_own, m_root, -10, -10, 1, 1, 0,
                                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                                      XCB_CW_EVENT_MASK, &ownMask)));
        error != nullptr)
        return;
    // The root's children as they stand once the listening has begun.
    const ReplyPointer<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (tree == nullptr)
        return;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    m_initialStack.assign(children, children + xcb_query_tree_children_length(tree.get()));
    m_valid = true;
    m_listener = std::thread([this] { listen(); });
}

// The order matters: the property change is flushed so that it reaches the server, the thread is
// joined, and only then is the connection it reads from closed. Where the constructor gave up
// early there is no thread to join, but the connection object still has to be released.
XRecorder::~XRecorder() {
    if (m_listener.joinable()) {
        // A property of its own window changed: the listener hears it and ends.
        const std::uint8_t end = 1;
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_own, XCB_ATOM_WM_NAME,
                            XCB_ATOM_STRING, 8, 1, &end);
        xcb_flush(m_connection);
        m_listener.join();
    }
    xcb_disconnect(m_connection);
}

void XRecorder::watch(xcb_window_t window, const QString &name, QSize size) {
    if (!m_valid)
        return;
    {
        // The window is entered before its events are requested, because listen() drops reports on
        // windows it does not find here. The order is the number of windows watched before, so the
        // first gets 0, and faults() expects a higher one in front.
        const std::lock_guard<std::mutex> hold(m_lock);
        const int order = int(m_watched.size());
        m_watched[window] = {name, size, order};
    }
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
    // Raw rectangles report each drawing operation as it comes, with no need to subtract the
    // damage after each event, as the other report levels ask. The id is not kept: the server
    // frees the damage object when the connection closes.
    xcb_damage_create(m_connection, xcb_generate_id(m_connection), window,
                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // Once answered, the server has both requests: nothing the game draws later goes unheard.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

std::size_t XRecorder::size() const {
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_records.size();
}

// Climbs parent by parent until the next one up is the root. The server is asked at each step, so
// listen() calls this before it takes the lock. If the window is gone, or after 16 steps, the last
// window reached is the answer.
xcb_window_t XRecorder::topLevelOf(xcb_window_t window) {
    for (int depth = 0; depth < 16; ++depth) {
        const ReplyPointer<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        if (tree == nullptr || tree->parent == m_root || tree->parent == XCB_NONE)
            return window;
        window = tree->parent;
    }
    return window;
}

// Runs on the listener's thread until the own window's property changes or the connection fails.
// It turns each event into a Record without judging it; what the events mean is worked out later
// by replay(), on the caller's thread.
void XRecorder::listen() {
    while (true) {
        const ReplyPointer<xcb_generic_event_t> event(xcb_wait_for_event(m_connection));
        if (event == nullptr)
            return; // the connection is gone
        // What a client sends is no account of the server's (the window manager's synthetic
        // configure events, Qt's withdrawal notice).
        if ((event->response_type & 0x80) != 0)
            continue;
        const std::uint8_t type = event->response_type & 0x7f;
        Record r{};
        r.kind = type;
        switch (type) {
        case XCB_PROPERTY_NOTIFY:
            if (reinterpret_cast<const xcb_property_notify_event_t *>(event.get())->window == m_own)
                return;
            continue;
        case XCB_CREATE_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_create_notify_event_t *>(event.get());
            r.reported = e->parent;
            r.window = e->window;
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_destroy_notify_event_t *>(event.get());
            r.reported = e->event;
            r.window = e->window;
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_map_notify_event_t *>(event.get());
            r.reported = e->event;
            r.window = e->window;
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_unmap_notify_event_t *>(event.get());
            r.reported = e->event;
            r.window = e->window;
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_reparent_notify_event_t *>(event.get());
            r.reported = e->event;
            r.window = e->window;
            r.other = e->parent;
            // Looked up only for the window's own report, as apply() uses the frame there alone.
            // The root's report of the same reparenting leaves it at none.
            if (e->event == e->window && e->parent != m_root)
                r.frame = topLevelOf(e->parent);
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_configure_notify_event_t *>(event.get());
            r.reported = e->event;
            r.window = e->window;
            r.other = e->above_sibling;
            break;
        }
        default:
            // Errors also arrive through the event queue, with type 0. They end here, because they
            // do not match the Damage event's number, and so cannot be mistaken for damageKind,
            // which is 0 as well.
            if (type != m_damageEvent)
                continue;
            const auto *e = reinterpret_cast<const xcb_damage_notify_event_t *>(event.get());
            r.kind = damageKind;
            r.reported = e->drawable;
            r.window = e->drawable;
            r.area = QRect(e->area.x, e->area.y, e->area.width, e->area.height);
            break;
        }
        // The lock is held just for the check and the append, so waiting on the server never
        // blocks a reader. Reports on windows that are neither the root nor watched are left out.
        const std::lock_guard<std::mutex> hold(m_lock);
        if (r.reported == m_root || m_watched.count(r.reported) != 0)
            m_records.push_back(r);
    }
}

// Rebuilds the state from the first stack and the first `until` records; a larger number stops at
// the end of the account. The caller must already hold m_lock, which is not recursive, so it must
// not be taken again here.
XRecorder::Replay XRecorder::replay(std::size_t until) const {
    Replay state;
    state.root = m_root;
    state.stack = m_initialStack;
    for (xcb_window_t window : m_initialStack)
        state.topMapped[window] = true; // a window left unmapped never holds a watched one
    for (std::size_t i = 0; i < until && i < m_records.size(); ++i)
        state.apply(m_records[i], m_watched);
    return state;
}

QStringList XRecorder::faults(std::size_t from, const QStringList &mayShow) const {
    const std::lock_guard<std::mutex> hold(m_lock);
    const auto nameOf = [this](xcb_window_t window) {
        const auto at = m_watched.find(window);
        return at != m_watched.end() ? at->second.name : u"0x%1"_s.arg(window, 0, 16);
    };
    QStringList found;
    // The moment before the passage, then every moment of it.
    Replay state = replay(from);
    // Seeded from the state before the passage, so that a window already shown then is not
    // reported as newly shown.
    std::map<xcb_window_t, bool> wasShown;
    for (const auto &[window, watched] : m_watched)
        wasShown[window] = state.shown(window);
    // Runs one step further than there are records to judge. With `from` 3 and 5 records, i is 3,
    // 4 and 5: the state before the passage, then the states after records 3 and 4.
    for (std::size_t i = from; i <= m_records.size(); ++i) {
        // The state after the events before `i`; the first, before any of the passage.
        const Record *r = i == from ? nullptr : &m_records[i - 1];
        // Events are numbered from the start of the passage, as in account(), so a fault can be
        // found there by its number: with `from` 10, record 10 is event 0 in both.
        const QString moment =
            r == nullptr
                ? u"before the passage"_s
                : u"event %1 (%2 %3)"_s.arg(i - 1 - from).arg(nameOf(r->window), kindName(r->kind));
        if (r != nullptr)
            state.apply(*r, m_watched);
        std::vector<xcb_window_t> shown;
        bool anyWhole = false;
        for (const auto &[window, watched] : m_watched) {
            anyWhole = anyWhole || state.whole(window, watched.size);
            if (state.shown(window))
                shown.push_back(window);
        }
        if (!anyWhole) {
            QStringList states;
            // Windows mapped by their client are listed even when their frame is not, which tells
            // a window that lacks drawing from one still waiting for its frame.
            for (const auto &[window, watched] : m_watched)
                if (state.clients.count(window) != 0 && state.clients.at(window).mapped)
                    states << u"%1 %2, drawn %3 %"_s
                                  .arg(watched.name,
                                       state.shown(window) ? u"shown"_s : u"in an unmapped frame"_s)
                                  .arg(state.drawnPercent(window, watched.size));
            found << u"%1: no screen shown whole (%2)"_s.arg(
                moment, states.isEmpty() ? u"none mapped"_s : states.join(u"; "_s));
            return found; // the first such moment says it; the rest follow from it
        }
        // A window opened later stands in front of those opened before once it shows its
        // drawing (window managers map a frame, then raise it).
        for (xcb_window_t upper : shown)
            for (xcb_window_t lower : shown)
                if (m_watched.at(upper).order > m_watched.at(lower).order &&
                    state.whole(upper, m_watched.at(upper).size) &&
                    state.stackPlace(upper) < state.stackPlace(lower)) {
                    const QString fault =
                        u"%1: %2 shown behind %3"_s.arg(moment, nameOf(upper), nameOf(lower));
                    found << fault;
                    return found;
                }
        // Unlike the two checks above, this one does not end the replay, so several unexpected
        // windows can be reported. A window that hides and shows again counts as newly shown
        // again.
        for (const auto &[window, watched] : m_watched) {
            const bool now = state.shown(window);
            if (now && !wasShown[window] && !mayShow.contains(watched.name))
                found << u"%1: %2 shown"_s.arg(moment, watched.name);
            wasShown[window] = now;
        }
    }
    return found;
}

QStringList XRecorder::account(std::size_t from) const {
    const std::lock_guard<std::mutex> hold(m_lock);
    const auto nameOf = [this](xcb_window_t window) {
        const auto at = m_watched.find(window);
        return at != m_watched.end() ? at->second.name : u"0x%1"_s.arg(window, 0, 16);
    };
    QStringList lines;
    for (std::size_t i = from; i < m_records.size(); ++i) {
        const Record &r = m_records[i];
        QString line = u"event %1: %2 %3"_s.arg(i - from).arg(nameOf(r.window), kindName(r.kind));
        // Tells apart the two reports of one change. The root is not a watched window, so it
        // appears as its hexadecimal id.
        if (r.reported != r.window)
            line += u" (heard on %1)"_s.arg(nameOf(r.reported));
        if (r.kind == damageKind)
            line += u" %1x%2+%3+%4"_s.arg(r.area.width())
                        .arg(r.area.height())
                        .arg(r.area.x())
                        .arg(r.area.y());
        else if (r.other != XCB_NONE)
            line += u", %1 %2"_s.arg(r.kind == XCB_REPARENT_NOTIFY ? u"into"_s : u"above"_s,
                                     nameOf(r.other));
        lines << line;
    }
    return lines;
}

// One shown window that is not named, or not whole, settles it as false. The final count catches a
// named window that is not shown: with two names and one window shown, 1 is not 2. An empty list
// asks that no watched window be shown.
bool XRecorder::showsWholeOnly(const QStringList &names) const {
    const std::lock_guard<std::mutex> hold(m_lock);
    const Replay state = replay(m_records.size());
    QStringList whole;
    for (const auto &[window, watched] : m_watched) {
        if (!state.shown(window))
            continue;
        if (!names.contains(watched.name) || !state.whole(window, watched.size))
            return false;
        whole << watched.name;
    }
    return whole.size() == names.size();
}

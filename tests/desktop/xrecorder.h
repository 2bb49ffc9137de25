// The X server's own account of what it shows of the game's windows, in the order it happens: a
// connection of its own hears every window of the game mapped, unmapped, reparented into its
// frame and drawn (the Damage extension), and every top-level window created, mapped, unmapped and
// restacked, and replays that account moment by moment.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <map>
#include <mutex>
#include <thread>
#include <vector>

class XRecorder {
public:
    // Connects to the display and starts listening; valid() says whether that worked (the X
    // server has the Damage extension).
    XRecorder();
    ~XRecorder();
    XRecorder(const XRecorder &) = delete;
    XRecorder &operator=(const XRecorder &) = delete;

    bool valid() const { return m_valid; }

    // Listens to a window of the game from now on, named as it is to be reported. Returns once the
    // X server has taken the request: call it before the window is mapped.
    void watch(xcb_window_t window, const QString &name, QSize size);

    // The events heard so far, in their order.
    std::size_t size() const;

    // Replays the account from the moment before event `from` to now. At every moment one watched
    // window must be whole (mapped in a mapped frame and drawn all over since it was last mapped);
    // a whole window must stand in front of every watched window shown that was watched before
    // it; and no watched window but those in `mayShow` may newly show. Returns what broke these,
    // one line a fault, from the first moment one broke.
    QStringList faults(std::size_t from, const QStringList &mayShow) const;

    // The events from event `from` on, one line each, for the message of a test that failed.
    QStringList account(std::size_t from) const;

    // Whether the windows of these names are whole now, and the only watched ones shown.
    bool showsWholeOnly(const QStringList &names) const;

private:
    struct Record {
        std::uint8_t kind;     // the X event's type, or damageKind
        xcb_window_t reported; // the window the event was reported on: the root, or a watched one
        xcb_window_t window;
        xcb_window_t other; // parent (reparent), sibling below (configure)
        xcb_window_t frame; // reparent: the new parent's top-level ancestor
        QRect area;         // damage: the rectangle drawn
    };
    struct Watched {
        QString name;
        QSize size;
        int order;
    };
    struct Replay;

    void listen();
    xcb_window_t topLevelOf(xcb_window_t window);
    Replay replay(std::size_t until) const;

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_window_t m_own = XCB_NONE; // never mapped: its property change ends the listener
    std::uint8_t m_damageEvent = 0;
    bool m_valid = false;
    std::vector<xcb_window_t> m_initialStack; // the root's children, bottom first
    mutable std::mutex m_lock;
    std::vector<Record> m_records;
    std::map<xcb_window_t, Watched> m_watched;
    std::thread m_listener;
};

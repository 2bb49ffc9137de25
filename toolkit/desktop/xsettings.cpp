// The XSETTINGS manager's settings: its selection, its property, and the changes of it.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "xsettings.h"

#include "x11.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QtEndian>

#include <cstdlib>

namespace {

// Reads the property front to back; each read first checks that its bytes are there.
class Reader {
public:
    Reader(QByteArrayView data, bool bigEndian) : m_data(data), m_bigEndian(bigEndian) {}

    bool skip(qsizetype count) {
        if (m_data.size() - m_at < count)
            return false;
        m_at += count;
        return true;
    }
    template <typename T> bool read(T &value) {
        if (m_data.size() - m_at < qsizetype(sizeof(T)))
            return false;
        value = m_bigEndian ? qFromBigEndian<T>(m_data.data() + m_at)
                            : qFromLittleEndian<T>(m_data.data() + m_at);
        m_at += qsizetype(sizeof(T));
        return true;
    }
    // A text of the given length, padded to a multiple of four bytes.
    bool readText(quint32 length, QByteArray &text) {
        const qsizetype padded = (qsizetype(length) + 3) & ~qsizetype(3);
        if (m_data.size() - m_at < padded)
            return false;
        text = m_data.sliced(m_at, qsizetype(length)).toByteArray();
        m_at += padded;
        return true;
    }

private:
    QByteArrayView m_data;
    bool m_bigEndian;
    qsizetype m_at = 0;
};

enum : quint8 { integerType = 0, textType = 1, colourType = 2 };

bool readSetting(Reader &reader, XSettings &settings) {
    quint8 type = 0;
    quint16 nameLength = 0;
    QByteArray name;
    quint32 lastChange = 0;
    if (!reader.read(type) || !reader.skip(1) || !reader.read(nameLength) ||
        !reader.readText(nameLength, name) || !reader.read(lastChange))
        return false;
    switch (type) {
    case integerType: {
        qint32 value = 0;
        if (!reader.read(value))
            return false;
        settings[name] = value;
        return true;
    }
    case textType: {
        quint32 length = 0;
        QByteArray value;
        if (!reader.read(length) || !reader.readText(length, value))
            return false;
        settings[name] = value;
        return true;
    }
    case colourType: {
        // The channels come red, blue, green, alpha.
        XSettingsColour colour{};
        if (!reader.read(colour.red) || !reader.read(colour.blue) || !reader.read(colour.green) ||
            !reader.read(colour.alpha))
            return false;
        settings[name] = colour;
        return true;
    }
    default:
        return false; // a type of unknown size: the entries after it cannot be found
    }
}

// The manager of the screen: the owner of its selection, and the property it writes there.
struct Manager {
    xcb_window_t window = XCB_NONE;
    xcb_atom_t property = XCB_NONE;
};

// The screen Qt opened, as xcb_connect took it from DISPLAY.
int screenNumber() {
    int display = 0;
    int screen = 0;
    char *host = nullptr;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    return screen;
}

// Two round trips: the two atoms together, then the selection's owner.
Manager findManager(xcb_connection_t *connection) {
    const QByteArray selection = "_XSETTINGS_S" + QByteArray::number(screenNumber());
    const QByteArrayView property = "_XSETTINGS_SETTINGS";
    const xcb_intern_atom_cookie_t selectionAsked = xcb_intern_atom(
        connection, 0, static_cast<std::uint16_t>(selection.size()), selection.constData());
    const xcb_intern_atom_cookie_t propertyAsked = xcb_intern_atom(
        connection, 0, static_cast<std::uint16_t>(property.size()), property.data());
    const x11::ReplyPointer<xcb_intern_atom_reply_t> selectionAtom(
        xcb_intern_atom_reply(connection, selectionAsked, nullptr));
    const x11::ReplyPointer<xcb_intern_atom_reply_t> propertyAtom(
        xcb_intern_atom_reply(connection, propertyAsked, nullptr));
    if (selectionAtom == nullptr || propertyAtom == nullptr)
        return {};
    const x11::ReplyPointer<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selectionAtom->atom), nullptr));
    if (owner == nullptr || owner->owner == XCB_NONE)
        return {};
    return {owner->owner, propertyAtom->atom};
}

XSettings readSettings(xcb_connection_t *connection, const Manager &manager) {
    // A property of up to 4 MiB; managers publish a few KiB.
    constexpr std::uint32_t longest = 1u << 20;
    const x11::ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, manager.window, manager.property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, longest),
                               nullptr));
    if (reply == nullptr || reply->format != 8)
        return {};
    return parseXSettings(
        QByteArrayView(static_cast<const char *>(xcb_get_property_value(reply.get())),
                       xcb_get_property_value_length(reply.get())));
}

// Reads the settings again when the manager writes its property. It lives as long as the
// application object.
class Follower : public QObject, public QAbstractNativeEventFilter {
public:
    Follower(xcb_connection_t *connection, Manager manager,
             std::function<void(const XSettings &)> receiver)
        : QObject(qGuiApp), m_connection(connection), m_manager(manager),
          m_receiver(std::move(receiver)) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *changed = static_cast<const xcb_property_notify_event_t *>(message);
        if (changed->window == m_manager.window && changed->atom == m_manager.property)
            m_receiver(readSettings(m_connection, m_manager));
        return false; // Qt reads the same property for its own settings
    }

private:
    xcb_connection_t *m_connection;
    Manager m_manager;
    std::function<void(const XSettings &)> m_receiver;
};

} // namespace

XSettings parseXSettings(QByteArrayView property) {
    XSettings settings;
    // The byte order as X names it: LSBFirst (0) or MSBFirst (1).
    if (property.isEmpty() || (property.front() != 0 && property.front() != 1))
        return settings;
    Reader reader(property, property.front() == 1);
    quint32 serial = 0;
    quint32 count = 0;
    if (!reader.skip(4) || !reader.read(serial) || !reader.read(count))
        return settings;
    for (quint32 i = 0; i < count; ++i)
        if (!readSetting(reader, settings))
            break;
    return settings;
}

bool followXSettings(std::function<void(const XSettings &)> receiver) {
    xcb_connection_t *connection = x11::connection();
    if (connection == nullptr)
        return false;
    const Manager manager = findManager(connection);
    if (manager.window == XCB_NONE)
        return false;
    // The events Qt asks of the manager's window for its own settings, asked again so as not
    // to depend on Qt's having asked them (the same mask: one connection has one mask there).
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, manager.window, XCB_CW_EVENT_MASK, &mask);
    receiver(readSettings(connection, manager));
    qGuiApp->installNativeEventFilter(new Follower(connection, manager, std::move(receiver)));
    return true;
}

// The desktop's settings without its theme plugin: Qt's GNOME theme in place of its GTK 3 theme,
// and the desktop's XSETTINGS read over Qt's own X connection.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopsettings.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QIcon>
#include <QStyleHints>
#include <QtEndian>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Which desktop Qt takes the session for, as its generic Unix services tell it: the upper-cased
// XDG_CURRENT_DESKTOP, else the older variables. Empty where Qt would read a session file named
// by DESKTOP_SESSION (the program reads no files, and Qt's choice then stands).
QByteArray desktopAsQtSeesIt(const SessionNames &session) {
    if (!session.currentDesktop.isEmpty())
        return session.currentDesktop.toByteArray().toUpper();
    if (!session.kdeFullSession.isEmpty())
        return "KDE";
    if (!session.gnomeSessionId.isEmpty())
        return "GNOME";
    if (session.desktopSession.contains('/'))
        return {};
    if (session.desktopSession == "gnome")
        return "GNOME";
    if (session.desktopSession == "xfce")
        return "XFCE";
    if (session.desktopSession == "kde")
        return "KDE";
    return "UNKNOWN";
}

// The desktops for which Qt tries its GTK 3 theme, then its GNOME theme.
bool gtkBased(QByteArrayView desktop) {
    constexpr std::array<QByteArrayView, 6> names{"GNOME", "X-CINNAMON", "UNITY",
                                                  "MATE",  "XFCE",       "LXDE"};
    return std::find(names.begin(), names.end(), desktop) != names.end();
}

// GTK's names for the settings, and the least value GTK allows each.
constexpr QByteArrayView doubleClickTime = "Net/DoubleClickTime";
constexpr QByteArrayView dragThreshold = "Net/DndDragThreshold";
constexpr QByteArrayView cursorBlink = "Net/CursorBlink";
constexpr QByteArrayView cursorBlinkTime = "Net/CursorBlinkTime";
constexpr QByteArrayView iconThemeName = "Net/IconThemeName";

std::optional<int> number(const XSettings &settings, QByteArrayView name, int least) {
    const auto found = settings.find(name);
    if (found == settings.end())
        return std::nullopt;
    if (const auto *value = std::get_if<qint32>(&found->second))
        return std::max<int>(*value, least);
    return std::nullopt;
}

// Reads an XSETTINGS property front to back; each read checks the bytes are there.
class Reader {
public:
    Reader(QByteArrayView data, bool bigEndian) : m_data(data), m_bigEndian(bigEndian) {}

    bool skip(qsizetype count) {
        if (count < 0 || m_data.size() - m_at < count)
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

bool readSetting(Reader &reader, XSettings &settings) {
    quint8 type = 0;
    quint16 nameLength = 0;
    QByteArray name;
    quint32 lastChange = 0;
    if (!reader.read(type) || !reader.skip(1) || !reader.read(nameLength) ||
        !reader.readText(nameLength, name) || !reader.read(lastChange))
        return false;
    switch (type) {
    case 0: {
        qint32 value = 0;
        if (!reader.read(value))
            return false;
        settings[name] = value;
        return true;
    }
    case 1: {
        quint32 length = 0;
        QByteArray value;
        if (!reader.read(length) || !reader.readText(length, value))
            return false;
        settings[name] = value;
        return true;
    }
    case 2: {
        XColour colour{};
        if (!reader.read(colour.red) || !reader.read(colour.blue) || !reader.read(colour.green) ||
            !reader.read(colour.alpha))
            return false;
        settings[name] = colour;
        return true;
    }
    default:
        return false; // a type of unknown size: nothing after it can be found
    }
}

void applyHints(const DesktopHints &hints) {
    QStyleHints *styleHints = QGuiApplication::styleHints();
    // -1 gives a hint back to the theme, where the manager no longer publishes a setting.
    styleHints->setMouseDoubleClickInterval(hints.doubleClickInterval.value_or(-1));
    styleHints->setStartDragDistance(hints.startDragDistance.value_or(-1));
    styleHints->setCursorFlashTime(hints.cursorFlashTime.value_or(-1));
    QIcon::setThemeName(hints.iconTheme.value_or(QString()));
}

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

// The XSETTINGS manager of the game's screen: the owner of its selection and the atom of the
// property the settings are in; none where no manager runs.
struct Manager {
    xcb_window_t window = XCB_NONE;
    xcb_atom_t settings = XCB_NONE;
};

Manager findManager(xcb_connection_t *connection) {
    int screen = 0;
    char *host = nullptr;
    if (xcb_parse_display(nullptr, &host, nullptr, &screen) == 0)
        screen = 0;
    std::free(host);
    const QByteArray selection = "_XSETTINGS_S" + QByteArray::number(screen);
    const QByteArray property = "_XSETTINGS_SETTINGS";
    const xcb_intern_atom_cookie_t selectionAsked = xcb_intern_atom(
        connection, 0, static_cast<std::uint16_t>(selection.size()), selection.constData());
    const xcb_intern_atom_cookie_t propertyAsked = xcb_intern_atom(
        connection, 0, static_cast<std::uint16_t>(property.size()), property.constData());
    const ReplyPointer<xcb_intern_atom_reply_t> selectionAtom(
        xcb_intern_atom_reply(connection, selectionAsked, nullptr));
    const ReplyPointer<xcb_intern_atom_reply_t> propertyAtom(
        xcb_intern_atom_reply(connection, propertyAsked, nullptr));
    if (selectionAtom == nullptr || propertyAtom == nullptr)
        return {};
    const ReplyPointer<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selectionAtom->atom), nullptr));
    if (owner == nullptr || owner->owner == XCB_NONE)
        return {};
    return {owner->owner, propertyAtom->atom};
}

XSettings readSettings(xcb_connection_t *connection, const Manager &manager) {
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, manager.window, manager.settings,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 20),
                               nullptr));
    if (reply == nullptr || reply->format != 8)
        return {};
    return parseXSettings(
        QByteArrayView(static_cast<const char *>(xcb_get_property_value(reply.get())),
                       xcb_get_property_value_length(reply.get())));
}

// Follows the manager's changes of its settings, as GTK would have.
class SettingsFollower : public QObject, public QAbstractNativeEventFilter {
public:
    SettingsFollower(xcb_connection_t *connection, Manager manager, QObject *parent)
        : QObject(parent), m_connection(connection), m_manager(manager) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *changed = static_cast<const xcb_property_notify_event_t *>(message);
        if (changed->window == m_manager.window && changed->atom == m_manager.settings)
            applyHints(hintsFromXSettings(readSettings(m_connection, m_manager)));
        return false; // Qt reads the same property for its own settings
    }

private:
    xcb_connection_t *m_connection;
    Manager m_manager;
};

} // namespace

QByteArray standInTheme(const SessionNames &session) {
    if (session.platform != "xcb" || !session.namedTheme.isEmpty())
        return {};
    const QByteArray desktop = desktopAsQtSeesIt(session);
    // Qt tries a theme for each desktop the list names, in turn; GTK's for a GTK-based one. No
    // other Qt 6 theme plugin for a desktop exists on Debian, so the first GTK-based name decides.
    const QList<QByteArray> names = desktop.split(':');
    if (std::none_of(names.begin(), names.end(), gtkBased))
        return {};
    return "gnome";
}

void standInForDesktopTheme() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray named = qgetenv("QT_QPA_PLATFORMTHEME");
    const QByteArray current = qgetenv("XDG_CURRENT_DESKTOP");
    const QByteArray kde = qgetenv("KDE_FULL_SESSION");
    const QByteArray gnome = qgetenv("GNOME_DESKTOP_SESSION_ID");
    const QByteArray session = qgetenv("DESKTOP_SESSION");
    const QByteArray theme = standInTheme({platform, named, current, kde, gnome, session});
    if (theme.isEmpty())
        return;
    // Qt then asks the platform for no theme of the desktop's (no plugin is looked for) and
    // builds the named one, which is compiled into Qt.
    QGuiApplication::setDesktopSettingsAware(false);
    qputenv("QT_QPA_PLATFORMTHEME", theme);
}

XSettings parseXSettings(QByteArrayView property) {
    XSettings settings;
    if (property.isEmpty())
        return settings;
    const char order = property.front();
    if (order != 'l' && order != 'B')
        return settings;
    Reader reader(property, order == 'B');
    quint32 serial = 0;
    quint32 count = 0;
    if (!reader.skip(4) || !reader.read(serial) || !reader.read(count))
        return settings;
    for (quint32 i = 0; i < count; ++i)
        if (!readSetting(reader, settings))
            break;
    return settings;
}

DesktopHints hintsFromXSettings(const XSettings &settings) {
    DesktopHints hints;
    hints.doubleClickInterval = number(settings, doubleClickTime, 0);
    hints.startDragDistance = number(settings, dragThreshold, 1);
    hints.cursorFlashTime = number(settings, cursorBlinkTime, 100);
    if (number(settings, cursorBlink, 0) == 0)
        hints.cursorFlashTime = 0; // the desktop's cursors do not blink
    const auto icons = settings.find(iconThemeName);
    if (icons != settings.end())
        if (const auto *name = std::get_if<QByteArray>(&icons->second); name && !name->isEmpty())
            hints.iconTheme = QString::fromUtf8(*name);
    return hints;
}

void followDesktopSettings() {
    if (QGuiApplication::desktopSettingsAware())
        return; // Qt's own theme for the desktop, with its settings
    // Qt takes a theme's animated effects only in a desktop-aware application; the GNOME theme,
    // like GTK's, has none but hover.
    QApplication::setEffectEnabled(Qt::UI_General, false);
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return;
    const Manager manager = findManager(connection);
    if (manager.window == XCB_NONE)
        return;
    // The same events Qt asks of the manager's window for its own settings, asked again so as
    // not to depend on Qt having asked them.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, manager.window, XCB_CW_EVENT_MASK, &mask);
    applyHints(hintsFromXSettings(readSettings(connection, manager)));
    qApp->installNativeEventFilter(new SettingsFollower(connection, manager, qApp));
}

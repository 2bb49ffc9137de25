// The desktop's settings without its theme plugin: Qt's GNOME theme in place of its GTK 3 theme,
// and what GTK would have read from the desktop's XSETTINGS.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopsettings.h"

#include <QApplication>
#include <QIcon>
#include <QStyleHints>

#include <algorithm>
#include <array>

namespace {

// Which desktop Qt takes the session for, as its generic Unix services tell it: the upper-cased
// XDG_CURRENT_DESKTOP, else the older variables. Empty where Qt would read the session file that
// DESKTOP_SESSION names (the program reads no files; Qt's choice stands there).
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

// A number setting, no less than the least value GTK allows it.
std::optional<int> number(const XSettings &settings, QByteArrayView name, int least) {
    const auto found = settings.find(name);
    if (found == settings.end())
        return std::nullopt;
    if (const auto *value = std::get_if<qint32>(&found->second))
        return std::max<int>(*value, least);
    return std::nullopt; // GTK takes no text or colour for a number
}

void applyHints(const DesktopHints &hints) {
    QStyleHints *styleHints = QGuiApplication::styleHints();
    // -1 hands a hint back to the theme, where the manager no longer publishes its setting.
    styleHints->setMouseDoubleClickInterval(hints.doubleClickInterval.value_or(-1));
    styleHints->setStartDragDistance(hints.startDragDistance.value_or(-1));
    styleHints->setCursorFlashTime(hints.cursorFlashTime.value_or(-1));
    QIcon::setThemeName(hints.iconTheme.value_or(QString()));
}

} // namespace

QByteArray standInTheme(const SessionNames &session) {
    // The platform Qt tries first, without its arguments: the game's own XSETTINGS are X11's.
    const QByteArray first = session.platform.toByteArray().split(';').value(0);
    if (first.split(':').value(0).trimmed() != "xcb" || !session.namedTheme.isEmpty())
        return {};
    // Qt tries a theme for each desktop the list names, in turn: GTK's for a GTK-based one, a
    // plugin named after any other. Debian 12 has no Qt 6 theme plugin named after a desktop.
    const QList<QByteArray> desktops = desktopAsQtSeesIt(session).split(':');
    if (std::none_of(desktops.begin(), desktops.end(), gtkBased))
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
    // Not aware of the desktop, Qt asks the platform for no theme of the desktop's, and so loads
    // no plugin; it builds the named theme, which is compiled into Qt.
    QGuiApplication::setDesktopSettingsAware(false);
    qputenv("QT_QPA_PLATFORMTHEME", theme);
}

DesktopHints hintsFromXSettings(const XSettings &settings) {
    DesktopHints hints;
    hints.doubleClickInterval = number(settings, "Net/DoubleClickTime", 0);
    hints.startDragDistance = number(settings, "Net/DndDragThreshold", 1);
    hints.cursorFlashTime = number(settings, "Net/CursorBlinkTime", 100);
    // Where the desktop's cursors do not blink, neither does the game's (Qt's GTK theme handed
    // the blink time on regardless).
    if (number(settings, "Net/CursorBlink", 0) == 0)
        hints.cursorFlashTime = 0;
    const auto icons = settings.find(QByteArrayView("Net/IconThemeName"));
    if (icons != settings.end())
        if (const auto *name = std::get_if<QByteArray>(&icons->second); name && !name->isEmpty())
            hints.iconTheme = QString::fromUtf8(*name);
    return hints;
}

void followDesktopSettings() {
    if (QGuiApplication::desktopSettingsAware())
        return; // Qt's own theme for the desktop, with the desktop's settings
    // Qt takes a theme's animated effects only where it is aware of the desktop; the GNOME
    // theme, like GTK's, enables none.
    QApplication::setEffectEnabled(Qt::UI_General, false);
    followXSettings([](const XSettings &settings) { applyHints(hintsFromXSettings(settings)); });
}

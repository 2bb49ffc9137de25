// Which sessions get Qt's built-in GNOME theme in place of its GTK 3 theme, and what the game
// takes from the desktop's XSETTINGS there: what Qt would have chosen and GTK would have read.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopsettings.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

Q_DECLARE_METATYPE(XSettings)
Q_DECLARE_METATYPE(DesktopHints)

namespace {

struct Session {
    const char *platform = "xcb";
    const char *namedTheme = "";
    const char *currentDesktop = "";
    const char *kdeFullSession = "";
    const char *gnomeSessionId = "";
    const char *desktopSession = "";
};

} // namespace

Q_DECLARE_METATYPE(Session)

// How QCOMPARE shows the hints.
char *toString(const DesktopHints &hints) {
    const auto number = [](const std::optional<int> &value) {
        return value ? QByteArray::number(*value) : QByteArray("none");
    };
    return qstrdup("double click " + number(hints.doubleClickInterval) + ", drag " +
                   number(hints.startDragDistance) + ", flash " + number(hints.cursorFlashTime) +
                   ", icons " + (hints.iconTheme ? hints.iconTheme->toUtf8() : "none"));
}

class DesktopSettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theThemeThatStandsIn_data() {
        QTest::addColumn<Session>("session");
        QTest::addColumn<QByteArray>("theme");
        const QByteArray gnome = "gnome";
        const QByteArray none;
        // The desktops Qt gives its GTK 3 theme, however XDG_CURRENT_DESKTOP spells them.
        for (const char *desktop :
             {"GNOME", "gnome", "X-Cinnamon", "MATE", "XFCE", "LXDE", "Unity", "ubuntu:GNOME",
              "Budgie:GNOME", "GNOME-Flashback:GNOME", "KDE:GNOME"})
            QTest::addRow("%s", desktop) << Session{.currentDesktop = desktop} << gnome;
        // Qt's KDE theme (or a plugin of KDE's), its generic one, or a plugin named after the
        // desktop: Qt's own choice.
        for (const char *desktop : {"KDE", "LXQt", "Enlightenment", "i3"})
            QTest::addRow("%s", desktop) << Session{.currentDesktop = desktop} << none;
        QTest::newRow("bare session") << Session{} << none;
        // The older variables, where XDG_CURRENT_DESKTOP is not set.
        QTest::newRow("GNOME's session id")
            << Session{.gnomeSessionId = "this-is-deprecated"} << gnome;
        QTest::newRow("DESKTOP_SESSION gnome") << Session{.desktopSession = "gnome"} << gnome;
        QTest::newRow("DESKTOP_SESSION xfce") << Session{.desktopSession = "xfce"} << gnome;
        QTest::newRow("DESKTOP_SESSION plasma") << Session{.desktopSession = "plasma"} << none;
        // Qt would read the session file: its choice stands.
        QTest::newRow("DESKTOP_SESSION a path")
            << Session{.desktopSession = "/usr/share/xsessions/gnome"} << none;
        QTest::newRow("KDE's full session over GNOME's id")
            << Session{.kdeFullSession = "true", .gnomeSessionId = "x"} << none;
        QTest::newRow("XDG_CURRENT_DESKTOP over the older variables")
            << Session{.currentDesktop = "KDE", .gnomeSessionId = "x", .desktopSession = "gnome"}
            << none;
        // A theme the player named, and the platforms other than X11.
        QTest::newRow("QT_QPA_PLATFORMTHEME gtk3")
            << Session{.namedTheme = "gtk3", .currentDesktop = "GNOME"} << none;
        QTest::newRow("QT_QPA_PLATFORMTHEME qt6ct")
            << Session{.namedTheme = "qt6ct", .currentDesktop = "XFCE"} << none;
        for (const char *platform : {"wayland", "offscreen", "", "wayland;xcb", "xcbx"})
            QTest::addRow("platform '%s'", platform)
                << Session{.platform = platform, .currentDesktop = "GNOME"} << none;
        // X11 first, as the game names it where a display is at hand, Wayland behind it.
        for (const char *platform : {"xcb;wayland", "xcb;wayland-egl", "xcb:display=:1"})
            QTest::addRow("platform '%s'", platform)
                << Session{.platform = platform, .currentDesktop = "GNOME"} << gnome;
    }
    void theThemeThatStandsIn() {
        QFETCH(Session, session);
        QFETCH(QByteArray, theme);
        QCOMPARE(
            standInTheme({session.platform, session.namedTheme, session.currentDesktop,
                          session.kdeFullSession, session.gnomeSessionId, session.desktopSession}),
            theme);
    }

    void theHintsGtkWouldHaveRead_data() {
        QTest::addColumn<XSettings>("settings");
        QTest::addColumn<DesktopHints>("hints");
        QTest::newRow("nothing published") << XSettings{} << DesktopHints{};
        QTest::newRow("GNOME's defaults") << XSettings{{"Net/DoubleClickTime", 400},
                                                       {"Net/DndDragThreshold", 8},
                                                       {"Net/CursorBlink", 1},
                                                       {"Net/CursorBlinkTime", 1200},
                                                       {"Net/IconThemeName", QByteArray("Adwaita")},
                                                       {"Gtk/FontName", QByteArray("Cantarell 11")}}
                                          << DesktopHints{400, 8, 1200, u"Adwaita"_qs};
        QTest::newRow("a player's own")
            << XSettings{{"Net/DoubleClickTime", 750},
                         {"Net/DndDragThreshold", 24},
                         {"Net/CursorBlinkTime", 2500},
                         {"Net/IconThemeName", QByteArray("HighContrast")}}
            << DesktopHints{750, 24, 2500, u"HighContrast"_qs};
        // GTK keeps each to its least value.
        QTest::newRow("below GTK's ranges") << XSettings{{"Net/DoubleClickTime", -5},
                                                         {"Net/DndDragThreshold", 0},
                                                         {"Net/CursorBlinkTime", 50}}
                                            << DesktopHints{0, 1, 100, std::nullopt};
        // The cursor does not blink where the desktop's cursors do not.
        QTest::newRow("blinking off")
            << XSettings{{"Net/CursorBlink", 0}, {"Net/CursorBlinkTime", 700}}
            << DesktopHints{std::nullopt, std::nullopt, 0, std::nullopt};
        QTest::newRow("blinking off, no time")
            << XSettings{{"Net/CursorBlink", 0}}
            << DesktopHints{std::nullopt, std::nullopt, 0, std::nullopt};
        // A setting of the wrong kind is passed over, as GTK passes it over.
        QTest::newRow("wrong kinds")
            << XSettings{{"Net/DoubleClickTime", QByteArray("400")},
                         {"Net/DndDragThreshold", XSettingsColour{1, 2, 3, 4}},
                         {"Net/CursorBlink", QByteArray("0")},
                         {"Net/IconThemeName", 5}}
            << DesktopHints{};
        QTest::newRow("no icon theme named")
            << XSettings{{"Net/IconThemeName", QByteArray()}} << DesktopHints{};
        QTest::newRow("an icon theme named in UTF-8")
            << XSettings{{"Net/IconThemeName", QByteArray("Знаки")}}
            << DesktopHints{std::nullopt, std::nullopt, std::nullopt, u"Знаки"_qs};
    }
    void theHintsGtkWouldHaveRead() {
        QFETCH(XSettings, settings);
        QFETCH(DesktopHints, hints);
        QCOMPARE(hintsFromXSettings(settings), hints);
    }

    // Offscreen, as here, the game leaves Qt's own choice and is aware of the desktop; with no X
    // connection there are no XSETTINGS to follow.
    void offX11NothingChanges() {
        QVERIFY(QGuiApplication::desktopSettingsAware());
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        followDesktopSettings();
        QCOMPARE(QGuiApplication::styleHints()->mouseDoubleClickInterval(), interval);
    }
};

QTEST_MAIN(DesktopSettingsTest)
#include "tst_desktopsettings.moc"

// The platform the game asks Qt for: X11 wherever an X display is at hand and no one chose.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <QTest>

#include <optional>

class PlatformTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void x11IsPreferredOnlyWhereADisplayIsAndNoPlatformIsNamed_data();
    void x11IsPreferredOnlyWhereADisplayIsAndNoPlatformIsNamed();
};

namespace {

void setOrUnset(const char *name, const QString &value) {
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value.toUtf8());
}

// The environment variable as it was, put back when the test is done with it.
struct SavedVariable {
    explicit SavedVariable(const char *name) : name(name) {
        if (qEnvironmentVariableIsSet(name))
            value = qEnvironmentVariable(name);
    }
    ~SavedVariable() { setOrUnset(name, value.value_or(QString())); }
    const char *name;
    std::optional<QString> value;
};

} // namespace

void PlatformTest::x11IsPreferredOnlyWhereADisplayIsAndNoPlatformIsNamed_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("X11 session") << QString() << u":0"_qs << u"xcb"_qs;
    QTest::newRow("Wayland with Xwayland") << QString() << u":1"_qs << u"xcb"_qs;
    QTest::newRow("Wayland without an X display") << QString() << QString() << QString();
    QTest::newRow("an empty display") << QString() << u""_qs << QString();
    QTest::newRow("the user's choice stands") << u"wayland"_qs << u":0"_qs << u"wayland"_qs;
    QTest::newRow("offscreen stands") << u"offscreen"_qs << u":0"_qs << u"offscreen"_qs;
}

void PlatformTest::x11IsPreferredOnlyWhereADisplayIsAndNoPlatformIsNamed() {
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, chosen);
    SavedVariable savedPlatform("QT_QPA_PLATFORM");
    SavedVariable savedDisplay("DISPLAY");
    setOrUnset("QT_QPA_PLATFORM", platform);
    setOrUnset("DISPLAY", display);

    preferX11Platform();

    QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), !chosen.isNull());
    QCOMPARE(qEnvironmentVariable("QT_QPA_PLATFORM"), chosen.isNull() ? QString() : chosen);
}

QTEST_APPLESS_MAIN(PlatformTest)
#include "tst_platform.moc"

// The platform the game asks Qt for: X11 wherever an X display is at hand, unless another
// platform than Wayland was named; on Wayland no title bar of Qt's own.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <QTest>

#include <optional>

// Runs preferX11Platform() against rows of environment values and compares the environment it
// leaves behind. Each test puts guards on the variables it touches, sets them from its row, makes
// the call, and then reads them back. The process environment is the state shared between rows, so
// the guards must exist before the first change. In the rows a null string stands for a variable
// that is not set, while an empty string stands for one set to nothing.
class PlatformTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void x11IsPreferredWhereADisplayIsUnlessAnotherPlatformIsNamed_data();
    void x11IsPreferredWhereADisplayIsUnlessAnotherPlatformIsNamed();
    void qtDrawsNoTitleBarOnWaylandUnlessTheUserSaidOtherwise_data();
    void qtDrawsNoTitleBarOnWaylandUnlessTheUserSaidOtherwise();
};

namespace {

// Tests isNull() rather than isEmpty(), so u""_qs still sets the variable, with an empty value.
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
    // A variable that was absent left no value, so the null fallback unsets it again instead of
    // leaving it empty.
    ~SavedVariable() { setOrUnset(name, value.value_or(QString())); }
    // Only the pointer is kept, so the name must outlive the guard; the string literals used here
    // do.
    const char *name;
    std::optional<QString> value;
};

} // namespace

void PlatformTest::x11IsPreferredWhereADisplayIsUnlessAnotherPlatformIsNamed_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("X11 session") << QString() << u":0"_qs << u"xcb"_qs;
    QTest::newRow("Wayland with Xwayland") << QString() << u":1"_qs << u"xcb"_qs;
    QTest::newRow("Wayland without an X display") << QString() << QString() << QString();
    // DISPLAY set to nothing counts as no display: the platform variable must stay unset.
    QTest::newRow("an empty display") << QString() << u""_qs << QString();
    QTest::newRow("Wayland named, an X display at hand")
        << u"wayland"_qs << u":0"_qs << u"xcb;wayland"_qs;
    QTest::newRow("Wayland's EGL variant with its arguments")
        << u"wayland-egl:arg"_qs << u":0"_qs << u"xcb;wayland-egl:arg"_qs;
    // An xcb further down the list moves to the front and is not doubled; the rest keeps its
    // order.
    QTest::newRow("a list beginning with Wayland")
        << u"wayland;xcb;offscreen"_qs << u":0"_qs << u"xcb;wayland;offscreen"_qs;
    QTest::newRow("Wayland named, no X display") << u"wayland"_qs << QString() << u"wayland"_qs;
    QTest::newRow("X11 named") << u"xcb"_qs << u":0"_qs << u"xcb"_qs;
    QTest::newRow("a list beginning with X11")
        << u"xcb;wayland"_qs << u":0"_qs << u"xcb;wayland"_qs;
    QTest::newRow("offscreen stands") << u"offscreen"_qs << u":0"_qs << u"offscreen"_qs;
}

void PlatformTest::x11IsPreferredWhereADisplayIsUnlessAnotherPlatformIsNamed() {
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, chosen);
    // QCOMPARE returns from the function when it fails, and the destructors still restore both
    // variables for the next row.
    SavedVariable savedPlatform("QT_QPA_PLATFORM");
    SavedVariable savedDisplay("DISPLAY");
    setOrUnset("QT_QPA_PLATFORM", platform);
    setOrUnset("DISPLAY", display);

    preferX11Platform();

    // QCOMPARE treats null and empty strings as equal, so being set is checked apart from the
    // value.
    QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), !chosen.isNull());
    QCOMPARE(qEnvironmentVariable("QT_QPA_PLATFORM"), chosen.isNull() ? QString() : chosen);
}

void PlatformTest::qtDrawsNoTitleBarOnWaylandUnlessTheUserSaidOtherwise_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("result");
    QTest::newRow("not set") << QString() << u"1"_qs;
    QTest::newRow("the user's decorations") << u"0"_qs << u"0"_qs;
    QTest::newRow("the user's empty value") << u""_qs << u""_qs;
}

void PlatformTest::qtDrawsNoTitleBarOnWaylandUnlessTheUserSaidOtherwise() {
    QFETCH(QString, set);
    QFETCH(QString, result);
    SavedVariable savedDecoration("QT_WAYLAND_DISABLE_WINDOWDECORATION");
    SavedVariable savedPlatform("QT_QPA_PLATFORM");
    SavedVariable savedDisplay("DISPLAY");
    setOrUnset("QT_WAYLAND_DISABLE_WINDOWDECORATION", set);
    // With Wayland named and no display, the platform stays "wayland", the case the decoration
    // setting matters for.
    qputenv("QT_QPA_PLATFORM", "wayland");
    qunsetenv("DISPLAY");

    preferX11Platform();

    QCOMPARE(qEnvironmentVariable("QT_WAYLAND_DISABLE_WINDOWDECORATION"), result);
}

// No application object is created, so no platform plugin is loaded while the variables change.
QTEST_APPLESS_MAIN(PlatformTest)
#include "tst_platform.moc"

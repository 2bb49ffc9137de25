// The game as a native Wayland client of a real compositor (weston, mutter: the CTest names say
// which), where a player forced Qt onto Wayland and no X display is at hand: Qt draws no title bar
// of its own on any screen (its one decoration offers minimise and maximise, and under weston a
// maximise that the fixed window cannot fill ends the program), every screen keeps its size and
// normal state, the ratings belong to the desk, and a passage leaves its screen only once the
// compositor has shown the next one.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"
#include "platform.h"
#include "pushbutton.h"
#include "screenviews.h"
#include "testgame.h"

#include <QApplication>
#include <QPointer>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(ScreenId)

namespace {

// What happens to the windows, in its order.
class EventLog : public QObject {
public:
    void watch(QObject *object, const QString &name) {
        m_names[object] = name;
        object->installEventFilter(this);
    }
    QStringList entries;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Hide)
            entries << m_names.value(watched) + u" hidden"_s;
        else if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed())
            entries << m_names.value(watched) + u" exposed"_s;
        return false;
    }

private:
    QHash<QObject *, QString> m_names;
};

// Headless weston has no seat, and so hands no window the keyboard after the first; mutter's
// headless session has one.
bool hasAKeyboard() {
    return qEnvironmentVariable("PULTOKRAT_COMPOSITOR") != u"weston"_s;
}

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyScreenOpensWithoutQtsTitleBarAtItsSize_data();
    void everyScreenOpensWithoutQtsTitleBarAtItsSize();
    void ratingsOpenOverTheDeskAsItsOwn();
    void aPassageLeavesItsScreenOnlyOnceTheNextIsShown();
};

void WaylandTest::initTestCase() {
    if (!QGuiApplication::platformName().startsWith(u"wayland"_s))
        QSKIP("needs a Wayland compositor: run under tests/desktop/under-wayland.sh");
    installGameFonts();
}

void WaylandTest::everyScreenOpensWithoutQtsTitleBarAtItsSize_data() {
    QTest::addColumn<ScreenId>("screen");
    for (ScreenId screen : allScreens)
        QTest::newRow(qPrintable(screenName(screen))) << screen;
}

void WaylandTest::everyScreenOpensWithoutQtsTitleBarAtItsSize() {
    QFETCH(ScreenId, screen);
    TestGame t;
    t.shell().openScreen(screen);
    ScreenWindow *window = t.screen(screen);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QSize size = window->minimumSize();
    // The compositor has had its say (its first configure, its first frame).
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(window->windowHandle()->frameMargins(), QMargins());
    QCOMPARE(window->size(), size);
    QCOMPARE(window->windowHandle()->size(), size);
    QCOMPARE(window->windowState(), Qt::WindowNoState);
    QCOMPARE(window->windowHandle()->windowStates(), Qt::WindowNoState);
}

void WaylandTest::ratingsOpenOverTheDeskAsItsOwn() {
    TestGame t;
    t.start();
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    QVERIFY(QTest::qWaitForWindowActive(form1));
    leftClick(DeskView(t).ratings());
    QVERIFY(t.shell().isOpen(ScreenId::Form7));
    ScreenWindow *form7 = t.screen(ScreenId::Form7);
    QVERIFY(QTest::qWaitForWindowExposed(form7));
    QCOMPARE(form7->windowHandle()->transientParent(), form1->windowHandle());
    QCOMPARE(form7->windowHandle()->frameMargins(), QMargins());
    if (hasAKeyboard())
        QTRY_COMPARE(QGuiApplication::focusWindow(), form7->windowHandle());
    QVERIFY(!form1->isEnabled());
    QVERIFY(form1->isVisible());
    leftClick(RatingsView(t).close());
    QTRY_VERIFY(!t.shell().isOpen(ScreenId::Form7));
    if (hasAKeyboard())
        QTRY_COMPARE(QGuiApplication::focusWindow(), form1->windowHandle());
}

void WaylandTest::aPassageLeavesItsScreenOnlyOnceTheNextIsShown() {
    TestGame t;
    t.start();
    QPointer<ScreenWindow> form1 = t.screen(ScreenId::Form1);
    QVERIFY(QTest::qWaitForWindowActive(form1));
    EventLog log;
    log.watch(form1, u"Form1"_s);
    leftClick(DeskView(t).speakOut());
    QVERIFY(t.shell().isOpen(ScreenId::Form2));
    ScreenWindow *form2 = t.screen(ScreenId::Form2);
    log.watch(form2->windowHandle(), u"Form2"_s);
    QTRY_VERIFY(form1.isNull());
    const qsizetype shown = log.entries.indexOf(u"Form2 exposed"_s);
    const qsizetype hidden = log.entries.indexOf(u"Form1 hidden"_s);
    QVERIFY2(shown >= 0 && hidden > shown, qPrintable(log.entries.join(u", "_s)));
    if (hasAKeyboard())
        QTRY_COMPARE(QGuiApplication::focusWindow(), form2->windowHandle());
}

int main(int argc, char *argv[]) {
    preferX11Platform(); // as the program does before its application object
    QApplication app(argc, argv);
    WaylandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wayland.moc"

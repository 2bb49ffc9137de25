// The real game on an X server under a real window manager, with input through the X server
// (XTest, by xdotool): a screen keeps the size and place of its design whatever the window
// manager's keys and drags do to it, every screen opens centred on one monitor within its
// available area, and a screen that the monitors no longer show wholly comes back inside.
// Run by tests/desktop/under-wm.sh on Xvfb, and by tests/desktop/on-two-monitors.sh on Xorg's dummy
// driver, which hands over the monitors in PULTOKRAT_MONITORS.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"
#include "pushbutton.h"
#include "testgame.h"
#include "xdesktop.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;
using namespace xdesktop;

Q_DECLARE_METATYPE(ScreenId)

namespace {

// The monitors the launcher set up, or the whole root window where it names none.
std::vector<QRect> monitors() {
    std::vector<QRect> result;
    for (const QString &monitor :
         qEnvironmentVariable("PULTOKRAT_MONITORS").split(u';', Qt::SkipEmptyParts)) {
        const QStringList v = monitor.split(u',');
        if (v.size() == 4)
            result.emplace_back(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
    }
    if (result.empty())
        if (const std::optional<QRect> root = [] {
                xcb_connection_t *c = connection();
                xcb_get_geometry_reply_t *reply =
                    xcb_get_geometry_reply(c, xcb_get_geometry(c, rootWindow()), nullptr);
                std::optional<QRect> rect;
                if (reply != nullptr)
                    rect = QRect(0, 0, reply->width, reply->height);
                std::free(reply);
                return rect;
            }())
            result.push_back(*root);
    return result;
}

// The monitor a screen belongs on: the given one, unless the window manager's work area leaves
// it out (xfwm4 sizes its desktop by the first monitor of a split output and keeps every frame
// within it); then the one it leaves to windows.
QRect monitorForWindows(int monitor) {
    const std::vector<QRect> all = monitors();
    const QRect wanted = all[static_cast<std::size_t>(monitor)];
    if (!(wanted & workArea()).isEmpty())
        return wanted;
    const auto usable = std::find_if(
        all.begin(), all.end(), [](const QRect &other) { return !(other & workArea()).isEmpty(); });
    return usable != all.end() ? *usable : wanted;
}

// How far the frame is from the centre of the area, the larger of the two axes.
int offCentre(const QRect &frame, const QRect &area) {
    const int x = area.x() + (area.width() - frame.width()) / 2;
    const int y = area.y() + (area.height() - frame.height()) / 2;
    return std::max(std::abs(frame.x() - x), std::abs(frame.y() - y));
}

// The frame, the client area and the window manager's state of the window, for a failure.
QString describe(const QWidget *window) {
    const std::optional<QRect> frame = frameOnRoot(window);
    const QRect client = clientOnRoot(window);
    QString text = frame ? u"frame %1,%2 %3x%4"_s.arg(frame->x())
                               .arg(frame->y())
                               .arg(frame->width())
                               .arg(frame->height())
                         : u"no frame"_s;
    return text + u", client %1x%2, work area %3,%4 %5x%6, state %7"_s.arg(client.width())
                      .arg(client.height())
                      .arg(workArea().x())
                      .arg(workArea().y())
                      .arg(workArea().width())
                      .arg(workArea().height())
                      .arg(atomNames(id(window), "_NET_WM_STATE").join(u' '));
}

// The screen's frame is its design's: the client area of its own size with a caption bar, not
// maximised or full screen, in the centre of the monitor's available area.
bool hasItsOwnFrame(const QWidget *window, const QRect &monitor) {
    const std::optional<QRect> frame = frameOnRoot(window);
    const std::vector<std::uint32_t> extents = property(id(window), "_NET_FRAME_EXTENTS");
    const QStringList state = atomNames(id(window), "_NET_WM_STATE");
    return frame && clientOnRoot(window).size() == window->minimumSize() && extents.size() == 4 &&
           extents[2] > 0 && !state.contains(u"_NET_WM_STATE_FULLSCREEN"_s) &&
           !state.contains(u"_NET_WM_STATE_MAXIMIZED_VERT"_s) &&
           !state.contains(u"_NET_WM_STATE_MAXIMIZED_HORZ"_s) &&
           offCentre(*frame, monitor & workArea()) <= 1;
}

// Waits up to five seconds, the events handled meanwhile, for the screen to have its own frame.
bool soonHasItsOwnFrame(const QWidget *window, const QRect &monitor) {
    QElapsedTimer clock;
    clock.start();
    while (!hasItsOwnFrame(window, monitor)) {
        if (clock.hasExpired(5000))
            return false;
        QTest::qWait(20);
    }
    return true;
}

// A point of the widget on the root window, a few pixels inside its top-left corner.
QPoint pointOf(const QWidget *widget) {
    return clientOnRoot(widget->window()).topLeft() +
           widget->mapTo(widget->window(), QPoint(widget->width() / 2, widget->height() / 2));
}

} // namespace

class DesktopFrameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void grownOrMovedScreenTakesBackItsFrame_data();
    void grownOrMovedScreenTakesBackItsFrame();
    void everyScreenOpensCentredOnOneMonitor_data();
    void everyScreenOpensCentredOnOneMonitor();
    void screenComesBackInsideWhenTheMonitorsChange_data();
    void screenComesBackInsideWhenTheMonitorsChange();

private:
    void xrandr(const QStringList &args);
    void movePointer(QPoint onRoot);
    // Returns once the window manager has handled every request and input event that came
    // before.
    void roundTrip();
    // Starts the game with the pointer on the given monitor; Form1 framed and active.
    void startOn(TestGame &t, int monitor);
    void openRatings(TestGame &t);

    QString m_xrandr;
    std::optional<WindowManagerProbe> m_probe;
    bool m_monitorsChanged = false;
};

void DesktopFrameTest::initTestCase() {
    if (const char *lack = whatTheDesktopLacks())
        QSKIP(lack);
    m_xrandr = QStandardPaths::findExecutable(u"xrandr"_s);
    installGameFonts();
    m_probe.emplace();
    QVERIFY2(m_probe->roundTrip(), "the window manager does not answer");
}

void DesktopFrameTest::cleanup() {
    if (!std::exchange(m_monitorsChanged, false))
        return;
    // The two monitors as on-two-monitors.sh set them up, for the next case.
    xrandr({u"--output"_s, u"DUMMY0"_s, u"--mode"_s, u"2560x1024"_s, u"--fb"_s, u"2560x1024"_s});
    xrandr({u"--setmonitor"_s, u"left"_s, u"1280/340x1024/270+0+0"_s, u"DUMMY0"_s});
    xrandr({u"--setmonitor"_s, u"right"_s, u"1280/340x1024/270+1280+0"_s, u"none"_s});
    QTRY_COMPARE(QGuiApplication::screens().size(), 2);
}

void DesktopFrameTest::movePointer(QPoint onRoot) {
    xdotool({u"mousemove"_s, QString::number(onRoot.x()), QString::number(onRoot.y())});
    QTRY_COMPARE(QCursor::pos(), onRoot);
}

void DesktopFrameTest::xrandr(const QStringList &args) {
    QProcess process;
    process.start(m_xrandr, args);
    QVERIFY(process.waitForFinished());
    QVERIFY2(process.exitCode() == 0, qPrintable(args.join(u' ')));
}

void DesktopFrameTest::roundTrip() {
    QVERIFY2(m_probe->roundTrip(), "the window manager does not answer");
    QCoreApplication::processEvents();
}

void DesktopFrameTest::startOn(TestGame &t, int monitor) {
    const QPoint centre = monitors()[static_cast<std::size_t>(monitor)].center();
    movePointer(centre);
    t.start();
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    QVERIFY(QTest::qWaitForWindowExposed(form1));
    QTRY_VERIFY_WITH_TIMEOUT(frameOnRoot(form1).has_value(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), form1->windowHandle(), 5000);
}

void DesktopFrameTest::openRatings(TestGame &t) {
    const QPoint at = pointOf(t.control<PushButton>(ScreenId::Form1, "Command4"));
    movePointer(at);
    xdotool({u"click"_s, u"1"_s});
    QTRY_VERIFY_WITH_TIMEOUT(t.shell().isOpen(ScreenId::Form7), 5000);
    ScreenWindow *form7 = t.screen(ScreenId::Form7);
    QVERIFY(QTest::qWaitForWindowExposed(form7));
    QTRY_VERIFY_WITH_TIMEOUT(frameOnRoot(form7).has_value(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), form7->windowHandle(), 5000);
}

void DesktopFrameTest::grownOrMovedScreenTakesBackItsFrame_data() {
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QString>("way");
    // The keys of icewm and fluxbox (xfwm4 and metacity offer the same in their window menus);
    // the drags that move a window by its caption bar, or anywhere with Alt held.
    for (ScreenId screen : {ScreenId::Form1, ScreenId::Form7})
        for (const QString &way : {u"alt+F10"_s, u"alt+F11"_s, u"caption drag"_s, u"alt drag"_s})
            QTest::newRow(qPrintable(screenName(screen) + u", "_s + way)) << screen << way;
}

// Whatever the window manager's keys and drags do, the screen has its own frame again at once:
// the client area of its size with the caption, in the centre (within a pixel: fluxbox puts a
// frame back a pixel up and left of where it was). No window manager offers to
// resize or maximise it.
void DesktopFrameTest::grownOrMovedScreenTakesBackItsFrame() {
    QFETCH(ScreenId, screen);
    QFETCH(QString, way);
    TestGame t;
    startOn(t, 0);
    if (screen == ScreenId::Form7)
        openRatings(t);
    if (QTest::currentTestFailed())
        return;
    ScreenWindow *window = t.screen(screen);
    const QRect monitor = monitors().front();
    QVERIFY2(soonHasItsOwnFrame(window, monitor), qPrintable(describe(window)));
    const QStringList allowed = atomNames(id(window), "_NET_WM_ALLOWED_ACTIONS");
    for (const QString &action : {u"_NET_WM_ACTION_RESIZE"_s, u"_NET_WM_ACTION_MAXIMIZE_HORZ"_s,
                                  u"_NET_WM_ACTION_MAXIMIZE_VERT"_s})
        QVERIFY2(!allowed.contains(action), qPrintable(allowed.join(u' ')));

    const QRect before = *frameOnRoot(window);
    if (way.startsWith(u"alt+"_s)) {
        xdotool({u"key"_s, u"--clearmodifiers"_s, way});
    } else {
        const QPoint from =
            way == u"alt drag"_s
                ? clientOnRoot(window).topLeft() + QPoint(6, 6)
                : QPoint(before.center().x(), (before.top() + clientOnRoot(window).top()) / 2);
        movePointer(from);
        QStringList args;
        if (way == u"alt drag"_s)
            args << u"keydown"_s << u"alt"_s;
        args << u"mousedown"_s << u"1"_s;
        for (int step = 0; step < 4; ++step)
            args << u"sleep"_s << u"0.05"_s << u"mousemove_relative"_s << u"--"_s << u"40"_s
                 << u"30"_s;
        args << u"sleep"_s << u"0.2"_s << u"mouseup"_s << u"1"_s;
        if (way == u"alt drag"_s)
            args << u"keyup"_s << u"alt"_s;
        xdotool(args);
    }
    roundTrip();
    QVERIFY2(soonHasItsOwnFrame(window, monitor), qPrintable(describe(window)));
    // And it stays there.
    QTest::qWait(300);
    roundTrip();
    QVERIFY2(hasItsOwnFrame(window, monitor), qPrintable(describe(window)));
    QVERIFY(t.shell().isOpen(screen));
}

void DesktopFrameTest::everyScreenOpensCentredOnOneMonitor_data() {
    QTest::addColumn<int>("pointer");
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("monitor");
    // At the start, the pointer's monitor; afterwards the desk's, wherever the pointer went.
    QTest::newRow("Form1, pointer on the left") << 0 << QString() << 0;
    QTest::newRow("Form1, pointer on the right") << 1 << QString() << 1;
    QTest::newRow("Form7 over Form1 on the right") << 1 << u"Form7"_s << 1;
    QTest::newRow("Form2 after Form1 on the right") << 1 << u"Form2"_s << 1;
    QTest::newRow("Form2 after Form1 on the left") << 0 << u"Form2"_s << 0;
}

void DesktopFrameTest::everyScreenOpensCentredOnOneMonitor() {
    QFETCH(int, pointer);
    QFETCH(QString, next);
    QFETCH(int, monitor);
    if (monitors().size() < 2)
        QSKIP("needs two monitors: run under tests/desktop/on-two-monitors.sh");
    TestGame t;
    startOn(t, pointer);
    ScreenWindow *window = t.screen(ScreenId::Form1);
    if (!next.isEmpty()) {
        // The pointer leaves for the other monitor, and the key presses the button there.
        const QPoint other = monitors()[static_cast<std::size_t>(1 - pointer)].center();
        movePointer(other);
        const ScreenId id = next == u"Form7"_s ? ScreenId::Form7 : ScreenId::Form2;
        t.control<PushButton>(ScreenId::Form1, id == ScreenId::Form7 ? "Command4" : "Command3")
            ->setFocus();
        xdotool({u"key"_s, u"space"_s});
        QTRY_VERIFY_WITH_TIMEOUT(t.shell().isOpen(id), 5000);
        window = t.screen(id);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY_WITH_TIMEOUT(frameOnRoot(window).has_value(), 5000);
    }
    if (QTest::currentTestFailed())
        return;
    const QRect area = monitorForWindows(monitor);
    QVERIFY2(soonHasItsOwnFrame(window, area), qPrintable(describe(window)));
    roundTrip();
    QVERIFY2(hasItsOwnFrame(window, area), qPrintable(describe(window)));
}

void DesktopFrameTest::screenComesBackInsideWhenTheMonitorsChange_data() {
    QTest::addColumn<QList<QStringList>>("changes");
    QTest::addColumn<QRect>("monitor");
    QTest::newRow("right monitor unplugged")
        << QList<QStringList>{{u"--delmonitor"_s, u"right"_s},
                              {u"--delmonitor"_s, u"left"_s},
                              {u"--output"_s, u"DUMMY0"_s, u"--mode"_s, u"1280x1024"_s, u"--fb"_s,
                               u"1280x1024"_s}}
        << QRect(0, 0, 1280, 1024);
    QTest::newRow("resolution lowered to 800 x 600")
        << QList<QStringList>{{u"--delmonitor"_s, u"right"_s},
                              {u"--delmonitor"_s, u"left"_s},
                              {u"--output"_s, u"DUMMY0"_s, u"--mode"_s, u"800x600"_s, u"--fb"_s,
                               u"800x600"_s}}
        << QRect(0, 0, 800, 600);
}

// Form1 open on the right monitor: the monitor goes, or the screen shrinks, and Form1 comes back
// wholly inside, centred, "Рейтинги" and "Выход" within reach.
void DesktopFrameTest::screenComesBackInsideWhenTheMonitorsChange() {
    QFETCH(QList<QStringList>, changes);
    QFETCH(QRect, monitor);
    if (qEnvironmentVariable("PULTOKRAT_MONITOR_LAYOUT") != u"randr"_s || m_xrandr.isEmpty())
        QSKIP("needs two RandR monitors that xrandr can change: run under "
              "tests/desktop/on-two-monitors.sh randr");
    TestGame t;
    startOn(t, 1);
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    QVERIFY2(soonHasItsOwnFrame(form1, monitorForWindows(1)), qPrintable(describe(form1)));
    m_monitorsChanged = true;
    for (const QStringList &change : changes)
        xrandr(change);
    QTRY_VERIFY2_WITH_TIMEOUT(workArea().united(monitor) == monitor,
                              "the window manager kept the old work area", 5000);
    QVERIFY2(soonHasItsOwnFrame(form1, monitor), qPrintable(describe(form1)));
    roundTrip();
    QVERIFY(monitor.contains(*frameOnRoot(form1)));
    for (const char *name : {"Command4", "Command5"})
        QVERIFY(monitor.contains(pointOf(t.control<PushButton>(ScreenId::Form1, name))));
}

QTEST_MAIN(DesktopFrameTest)
#include "tst_desktopframe.moc"

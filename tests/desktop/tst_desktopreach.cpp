// The real game on a screen smaller than its desk (640 x 480, or 1280 x 1024 at a scale factor of
// 3) under a real window manager, with input through the X server (XTest, by xdotool): the desk
// opens with its caption on the screen, and the player, dragging it as the window manager lets
// windows be dragged, brings every control and the close box onto the screen and clicks it.
// Run by tests/desktop/under-wm.sh on Xvfb.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkbox.h"
#include "fonts.h"
#include "testgame.h"
#include "xdesktop.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;
using namespace xdesktop;

namespace {

// The part of the root window that windows may use and nothing of the desktop covers.
QRect usableOnRoot() {
    xcb_connection_t *c = connection();
    xcb_get_geometry_reply_t *reply =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, rootWindow()), nullptr);
    const QRect root = reply != nullptr ? QRect(0, 0, reply->width, reply->height) : QRect();
    std::free(reply);
    const QRect area = workArea();
    return area.isValid() ? root & area : root;
}

// A point of the widget, given in its own logical pixels, on the root window in the X server's
// pixels.
QPoint onRoot(const QWidget *widget, QPointF local) {
    const QWidget *window = widget->window();
    const QPointF inWindow = QPointF(widget->mapTo(window, QPoint(0, 0))) + local;
    return clientOnRoot(window).topLeft() + (inWindow * window->devicePixelRatio()).toPoint();
}

QPoint centreOnRoot(const QWidget *widget) {
    return onRoot(widget, QPointF(widget->width() / 2.0, widget->height() / 2.0));
}

// Whether the window's Motif hints name the move function among those the window manager may
// offer.
bool motifMoveFunction(const QWidget *window) {
    const std::vector<std::uint32_t> hints = xdesktop::property(id(window), "_MOTIF_WM_HINTS");
    constexpr std::uint32_t functionsGiven = 1u << 0;
    constexpr std::uint32_t move = 1u << 2;
    return hints.size() >= 2 && (hints[0] & functionsGiven) != 0 && (hints[1] & move) != 0;
}

QString describe(const QRect &r) {
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString describe(QPoint p) {
    return u"%1,%2"_s.arg(p.x()).arg(p.y());
}

// Counts the mouse presses that reach a widget or one of its parts (a combo box's edit field),
// also where the press ends the screen.
class PressCounter : public QObject {
public:
    explicit PressCounter(QWidget *widget) : m_widget(widget) { qApp->installEventFilter(this); }
    int presses() const { return m_presses; }
    // Where the presses that missed it went, for a failure.
    const QStringList &elsewhere() const { return m_elsewhere; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::MouseButtonPress || widget == nullptr)
            return false;
        if (m_widget && (widget == m_widget || m_widget->isAncestorOf(widget)))
            ++m_presses;
        else
            m_elsewhere << QString::fromLatin1(widget->metaObject()->className()) + u' ' +
                               widget->objectName();
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    QStringList m_elsewhere;
    int m_presses = 0;
};

// Where the close box lies, from the top-right corner of the frame: the window managers' own
// themes as they come.
QPoint closeBoxFromTopRight() {
    const QString wm = qEnvironmentVariable("PULTOKRAT_WM");
    if (wm == u"metacity"_s)
        return {-22, 21};
    if (wm == u"xfwm4"_s)
        return {-14, 14};
    if (wm == u"icewm"_s)
        return {-12, 11};
    return {-10, 10}; // openbox, fluxbox
}

// The modifier with which a drag anywhere on a window moves it.
QString moveModifier() {
    return qEnvironmentVariable("PULTOKRAT_WM") == u"metacity"_s ? u"super"_s : u"alt"_s;
}

// How far the pointer keeps from the screen's edges while dragging: fluxbox sends a window
// dragged to the edge to the next workspace.
constexpr int edgeMargin = 12;

} // namespace

class DesktopReachTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void deskOpensMovableWithItsCaptionOnTheScreen();
    void playerReachesEveryControlOfTheDesk_data();
    void playerReachesEveryControlOfTheDesk();
    void playerReachesTheCloseBox();
    void ratingsOverAMovedDeskOpenWhollyOnTheScreen();

private:
    // Returns once the window manager has handled every request and input event that came
    // before.
    void settle();
    // A new game, the pointer in the middle of the screen; Form1 framed and active.
    void start(TestGame &t);
    // The player drags the window by its caption, and where the window manager stops the
    // caption at an edge, anywhere with the move modifier held, until the point (on the root
    // window, moving with the window) lies on the usable part of the screen. Returns the point
    // where it came to lie.
    QPoint bringIntoView(QWidget *window, QPoint target);
    void drag(QPoint from, QPoint by, const QString &modifier);

    std::optional<WindowManagerProbe> m_probe;
};

void DesktopReachTest::initTestCase() {
    if (const char *lack = whatTheDesktopLacks())
        QSKIP(lack);
    installGameFonts();
    m_probe.emplace();
    QVERIFY2(m_probe->roundTrip(), "the window manager does not answer");
}

void DesktopReachTest::settle() {
    QVERIFY2(m_probe->roundTrip(), "the window manager does not answer");
    QCoreApplication::processEvents();
}

void DesktopReachTest::start(TestGame &t) {
    const QPoint middle = usableOnRoot().center();
    xdotool({u"mousemove"_s, QString::number(middle.x()), QString::number(middle.y())});
    t.start();
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    QVERIFY(QTest::qWaitForWindowExposed(form1));
    QTRY_VERIFY_WITH_TIMEOUT(frameOnRoot(form1).has_value(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), form1->windowHandle(), 5000);
    settle();
}

void DesktopReachTest::drag(QPoint from, QPoint by, const QString &modifier) {
    // The press comes well after the last one: fluxbox takes any press of the button within its
    // double-click interval (250 ms) of the one before, wherever that was, for a double click,
    // which on a caption shades the window (seen after a click on the desk before, under load).
    QStringList args{u"mousemove"_s, QString::number(from.x()), QString::number(from.y()),
                     u"sleep"_s, u"0.5"_s};
    if (!modifier.isEmpty())
        args << u"keydown"_s << modifier;
    args << u"mousedown"_s << u"1"_s;
    // In steps, as a hand moves: window managers start a move past a threshold, and some resist
    // at the screen's edges.
    constexpr int steps = 8;
    QPoint done;
    for (int step = 1; step <= steps; ++step) {
        const QPoint next = by * step / steps;
        args << u"sleep"_s << u"0.03"_s << u"mousemove_relative"_s << u"--"_s
             << QString::number(next.x() - done.x()) << QString::number(next.y() - done.y());
        done = next;
    }
    args << u"sleep"_s << u"0.2"_s << u"mouseup"_s << u"1"_s;
    if (!modifier.isEmpty())
        args << u"keyup"_s << modifier;
    xdotool(args);
    settle();
}

QPoint DesktopReachTest::bringIntoView(QWidget *window, QPoint target) {
    const QRect usable = usableOnRoot();
    const QRect inReach = usable.adjusted(edgeMargin, edgeMargin, -edgeMargin, -edgeMargin);
    const QRect inner =
        usable.adjusted(2 * edgeMargin, 2 * edgeMargin, -2 * edgeMargin, -2 * edgeMargin);
    // The target moves with the window.
    const QPoint inClient = target - clientOnRoot(window).topLeft();
    const auto now = [&] { return clientOnRoot(window).topLeft() + inClient; };
    for (int attempt = 0; attempt < 4 && !inReach.contains(now()); ++attempt) {
        const std::optional<QRect> frame = frameOnRoot(window);
        if (!frame)
            break;
        const QRect client = clientOnRoot(window);
        // What it takes to bring the target well inside.
        const auto wanted = [&] {
            const QPoint at = now();
            return QPoint(std::clamp(at.x(), inner.left(), inner.right()) - at.x(),
                          std::clamp(at.y(), inner.top(), inner.bottom()) - at.y());
        };
        // First by the caption, grabbed where it shows and clear of the buttons at either end,
        // the pointer ending on the screen.
        const QRect caption =
            QRect(frame->left(), frame->top(), frame->width(), client.top() - frame->top()) & inner;
        if (wanted().x() != 0 && caption.width() > 200) {
            const int grabX = wanted().x() < 0 ? caption.right() - 100 : caption.left() + 60;
            const int byX = std::clamp(wanted().x(), inner.left() - grabX, inner.right() - grabX);
            drag({grabX, caption.center().y()}, {byX, 0}, QString());
        }
        if (inReach.contains(now()))
            break;
        // The rest (upwards: no caption goes above the screen's top edge under some window
        // managers) with the move modifier held, from a point of the client area on the screen
        // on the side the window goes away from.
        const QRect shown = clientOnRoot(window) & inner;
        const QPoint rest = wanted();
        const QPoint grab(rest.x() < 0 ? shown.right() - 20 : shown.left() + 20,
                          rest.y() < 0 ? shown.bottom() - 20 : shown.top() + 20);
        const QPoint by(std::clamp(rest.x(), inner.left() - grab.x(), inner.right() - grab.x()),
                        std::clamp(rest.y(), inner.top() - grab.y(), inner.bottom() - grab.y()));
        drag(grab, by, moveModifier());
    }
    // And the window stays where the player put it.
    QTest::qWait(300);
    settle();
    return now();
}

// The desk is larger than the screen: its frame's top-left corner, and with it the caption, on
// the usable area, and the window manager offers to move it.
void DesktopReachTest::deskOpensMovableWithItsCaptionOnTheScreen() {
    TestGame t;
    start(t);
    if (QTest::currentTestFailed())
        return;
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    const QRect frame = *frameOnRoot(form1);
    const QRect usable = usableOnRoot();
    QVERIFY2(
        frame.width() > usable.width() || frame.height() > usable.height(),
        qPrintable(u"the desk's frame %1 fits the usable area %2: run on a smaller screen"_s.arg(
            describe(frame), describe(usable))));
    // Along each side: at the start of the usable area where the frame is longer than it,
    // otherwise in its middle.
    const int slack = 1 + 2 * static_cast<int>(std::ceil(form1->devicePixelRatio()));
    const auto placed = [slack](int start, int length, int areaStart, int areaLength) {
        const int expected =
            length > areaLength ? areaStart : areaStart + (areaLength - length) / 2;
        return std::abs(start - expected) <= slack;
    };
    QVERIFY2(placed(frame.left(), frame.width(), usable.left(), usable.width()) &&
                 placed(frame.top(), frame.height(), usable.top(), usable.height()),
             qPrintable(u"frame %1, usable area %2"_s.arg(describe(frame), describe(usable))));
    QVERIFY(motifMoveFunction(form1));
    const QStringList allowed = atomNames(id(form1), "_NET_WM_ALLOWED_ACTIONS");
    QVERIFY2(allowed.contains(u"_NET_WM_ACTION_MOVE"_s), qPrintable(allowed.join(u' ')));
    for (const QString &action : {u"_NET_WM_ACTION_RESIZE"_s, u"_NET_WM_ACTION_MAXIMIZE_HORZ"_s,
                                  u"_NET_WM_ACTION_MAXIMIZE_VERT"_s})
        QVERIFY2(!allowed.contains(action), qPrintable(allowed.join(u' ')));
}

void DesktopReachTest::playerReachesEveryControlOfTheDesk_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("listsShown");
    for (const char *name : {"Picture1", "Picture2", "Check1", "Check2", "Text1", "Command1",
                             "Text2", "Command2", "Command3", "Command4", "Command5"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
    for (const char *name : {"Combo1", "Combo2", "Combo3"})
        QTest::addRow("%s, the lists shown", name) << QString::fromLatin1(name) << true;
}

// Wherever the control lies at the start, on the screen or off it, the player brings it onto
// the screen and the click reaches it.
void DesktopReachTest::playerReachesEveryControlOfTheDesk() {
    QFETCH(QString, name);
    QFETCH(bool, listsShown);
    TestGame t;
    start(t);
    if (QTest::currentTestFailed())
        return;
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    if (listsShown) {
        t.control<CheckBox>(ScreenId::Form1, u"Check1"_s)->setValue(true);
        QCoreApplication::processEvents();
    }
    QWidget *control = t.control<QWidget>(ScreenId::Form1, name);
    QVERIFY(control->isVisible());
    const PressCounter presses(control);
    const QPoint start = centreOnRoot(control);
    const QPoint at = bringIntoView(form1, start);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(usableOnRoot().contains(at),
             qPrintable(u"%1 lies at %2, the screen's usable area is %3; frame %4"_s.arg(
                 name, describe(at), describe(usableOnRoot()),
                 describe(frameOnRoot(form1).value_or(QRect())))));
    xdotool({u"mousemove"_s, QString::number(at.x()), QString::number(at.y()), u"click"_s, u"1"_s});
    // The press may end the desk ("Выход", "Высказать всё..."), its controls with it: what the
    // desk shows is read only when no press came.
    if (!QTest::qWaitFor([&] { return presses.presses() > 0; }, 5000))
        QFAIL(qPrintable(u"no press reached %1 at %2 (frame %3); pressed instead: %4"_s.arg(
            name, describe(at), describe(frameOnRoot(form1).value_or(QRect())),
            presses.elsewhere().join(u", "_s))));
}

// The close box, at the far end of the caption, is reached too, and closes the desk.
void DesktopReachTest::playerReachesTheCloseBox() {
    TestGame t;
    start(t);
    if (QTest::currentTestFailed())
        return;
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    const QRect frame = *frameOnRoot(form1);
    const QPoint box = bringIntoView(form1, frame.topRight() + closeBoxFromTopRight());
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(usableOnRoot().contains(box),
             qPrintable(u"the close box lies at %1, the usable area is %2"_s.arg(
                 describe(box), describe(usableOnRoot()))));
    xdotool(
        {u"mousemove"_s, QString::number(box.x()), QString::number(box.y()), u"click"_s, u"1"_s});
    QTRY_VERIFY_WITH_TIMEOUT(!t.shell().isOpen(ScreenId::Form1), 5000);
}

// The ratings fit the screen: opened over a desk moved away, they open wholly on it, in the
// centre, and stay where they are put.
void DesktopReachTest::ratingsOverAMovedDeskOpenWhollyOnTheScreen() {
    TestGame t;
    start(t);
    if (QTest::currentTestFailed())
        return;
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    QWidget *ratings = t.control<QWidget>(ScreenId::Form1, u"Command4"_s);
    const QPoint at = bringIntoView(form1, centreOnRoot(ratings));
    xdotool({u"mousemove"_s, QString::number(at.x()), QString::number(at.y()), u"click"_s, u"1"_s});
    QTRY_VERIFY_WITH_TIMEOUT(t.shell().isOpen(ScreenId::Form7), 5000);
    ScreenWindow *form7 = t.screen(ScreenId::Form7);
    QVERIFY(QTest::qWaitForWindowExposed(form7));
    QTRY_VERIFY_WITH_TIMEOUT(frameOnRoot(form7).has_value(), 5000);
    const QRect usable = usableOnRoot();
    // Within a logical pixel or two: the game places in logical pixels, the window manager in
    // the X server's.
    const int slack = 1 + 2 * static_cast<int>(std::ceil(form7->devicePixelRatio()));
    const auto centred = [&] {
        const std::optional<QRect> frame = frameOnRoot(form7);
        if (!frame || !usable.contains(*frame))
            return false;
        const QPoint off = frame->center() - usable.center();
        return std::abs(off.x()) <= slack && std::abs(off.y()) <= slack;
    };
    if (!QTest::qWaitFor(centred, 5000))
        QFAIL(qPrintable(u"the ratings' frame %1, the usable area %2"_s.arg(
            describe(frameOnRoot(form7).value_or(QRect())), describe(usable))));
    // And they say so to the window manager: no move function among their Motif hints, which the
    // desk has.
    QVERIFY(!motifMoveFunction(form7));
    QVERIFY(motifMoveFunction(form1));
}

QTEST_MAIN(DesktopReachTest)
#include "tst_desktopreach.moc"

// The real game on an X server under a real window manager (openbox), driven by real input
// through the X server (XTest, by xdotool): the ratings screen stays above the desk whatever is
// clicked there and comes back when minimised, the focus returns where it was, every frame is
// centred on the desktop, and opening an open screen brings it to the front.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"
#include "pushbutton.h"
#include "screenviews.h"
#include "testgame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(ScreenId)

namespace {

xcb_connection_t *connection() {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t rootWindow() {
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

xcb_atom_t atom(const char *name) {
    xcb_connection_t *c = connection();
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// The 32-bit values of a window's property, whatever its type.
std::vector<std::uint32_t> xProperty(xcb_window_t window, const char *name) {
    xcb_connection_t *c = connection();
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
    std::vector<std::uint32_t> values;
    if (reply != nullptr && reply->format == 32) {
        const auto *data = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

QString textProperty(xcb_window_t window, const char *name) {
    xcb_connection_t *c = connection();
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
    QString text;
    if (reply != nullptr && reply->format == 8)
        text = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply)),
                                 xcb_get_property_value_length(reply));
    std::free(reply);
    return text;
}

xcb_window_t id(const QWidget *window) {
    return static_cast<xcb_window_t>(window->winId());
}

// Where the window manager stacks the window among its clients, bottom first; -1 when absent.
int stackingPlace(const QWidget *window) {
    const std::vector<std::uint32_t> stack = xProperty(rootWindow(), "_NET_CLIENT_LIST_STACKING");
    const auto at = std::find(stack.begin(), stack.end(), id(window));
    return at == stack.end() ? -1 : static_cast<int>(at - stack.begin());
}

bool stackedAbove(const QWidget *upper, const QWidget *lower) {
    const int up = stackingPlace(upper);
    return up >= 0 && up > stackingPlace(lower);
}

bool isActive(const QWidget *window) {
    const std::vector<std::uint32_t> active = xProperty(rootWindow(), "_NET_ACTIVE_WINDOW");
    return !active.empty() && active.front() == id(window);
}

// ICCCM WM_STATE: 1 normal, 3 iconic (minimised).
int wmState(const QWidget *window) {
    const std::vector<std::uint32_t> state = xProperty(id(window), "WM_STATE");
    return state.empty() ? 0 : static_cast<int>(state.front());
}

bool isMapped(const QWidget *window) {
    xcb_connection_t *c = connection();
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id(window)), nullptr);
    const bool viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

// The client area on the root window, as the X server has it.
QRect clientOnRoot(const QWidget *window) {
    xcb_connection_t *c = connection();
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, id(window), rootWindow(), 0, 0), nullptr);
    const QPoint topLeft = reply != nullptr ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
    std::free(reply);
    return QRect(topLeft, window->size());
}

// The outer frame, caption bar included, from _NET_FRAME_EXTENTS; nothing while unframed.
std::optional<QRect> frameOnRoot(const QWidget *window) {
    const std::vector<std::uint32_t> extents = xProperty(id(window), "_NET_FRAME_EXTENTS");
    if (extents.size() != 4 || extents[2] == 0)
        return std::nullopt;
    return clientOnRoot(window).adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]),
                                         int(extents[3]));
}

QRect workArea() {
    const std::vector<std::uint32_t> area = xProperty(rootWindow(), "_NET_WORKAREA");
    if (area.size() < 4)
        return {};
    return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
}

// How far the frame is from the centre of the work area, the larger of the two axes.
int offCentre(const QWidget *window) {
    const std::optional<QRect> frame = frameOnRoot(window);
    const QRect desk = workArea();
    if (!frame || desk.isEmpty())
        return 9999;
    const int x = desk.x() + (desk.width() - frame->width()) / 2;
    const int y = desk.y() + (desk.height() - frame->height()) / 2;
    return std::max(std::abs(frame->x() - x), std::abs(frame->y() - y));
}

// A point of the widget that lies outside the given rectangle of the root window.
std::optional<QPoint> visiblePoint(const QWidget *widget, const QRect &coveredOnRoot) {
    const QRect client = clientOnRoot(widget->window());
    for (int y = 2; y < widget->height() - 2; y += 3)
        for (int x = 2; x < widget->width() - 2; x += 3) {
            const QPoint onRoot = client.topLeft() + widget->mapTo(widget->window(), QPoint(x, y));
            if (!coveredOnRoot.contains(onRoot))
                return onRoot;
        }
    return std::nullopt;
}

// A point of the window's client area on no control, outside the given rectangle.
std::optional<QPoint> backgroundPoint(const QWidget *window, const QRect &coveredOnRoot) {
    const QRect client = clientOnRoot(window);
    for (int y = 2; y < window->height() - 2; y += 3)
        for (int x = 2; x < window->width() - 2; x += 3) {
            const QPoint onRoot = client.topLeft() + QPoint(x, y);
            if (window->childAt(x, y) == nullptr && !coveredOnRoot.contains(onRoot))
                return onRoot;
        }
    return std::nullopt;
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void ratingsStayAboveTheDeskWhateverIsClickedThere_data();
    void ratingsStayAboveTheDeskWhateverIsClickedThere();
    void minimisedRatingsComeBackWhenTheDeskIsActivated();
    void everyScreensFrameIsCentredOnTheDesktop_data();
    void everyScreensFrameIsCentredOnTheDesktop();
    void openingAnOpenScreenBringsItToTheFront();

private:
    void click(QPoint onRoot, int times = 1);
    // Returns once the window manager has handled every event that came before.
    void settle();
    // Opens Form7 by a real click (or double click) on "Рейтинги", once Form1 is framed.
    void openRatings(TestGame &t, bool doubleClick);

    QString m_xdotool;
    QWidget m_marker;
    int m_settles = 0;
};

void DesktopTest::initTestCase() {
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X server: run under xvfb-run with QT_QPA_PLATFORM=xcb");
    if (xProperty(rootWindow(), "_NET_SUPPORTING_WM_CHECK").empty())
        QSKIP("needs a window manager on the display: run under tests/game/under-openbox.sh");
    m_xdotool = QStandardPaths::findExecutable(u"xdotool"_s);
    if (m_xdotool.isEmpty())
        QSKIP("xdotool (package xdotool) is not installed");
    installGameFonts();
    // A small window in a corner whose caption marks how far the window manager has come.
    m_marker.setGeometry(0, 0, 40, 20);
    m_marker.setWindowTitle(u"marker 0"_s);
    m_marker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_marker));
}

void DesktopTest::cleanupTestCase() {
    m_marker.hide();
}

void DesktopTest::click(QPoint onRoot, int times) {
    const QStringList args{
        u"mousemove"_s, u"--sync"_s,   QString::number(onRoot.x()), QString::number(onRoot.y()),
        u"click"_s,     u"--repeat"_s, QString::number(times),      u"--delay"_s,
        u"120"_s,       u"1"_s};
    QCOMPARE(QProcess::execute(m_xdotool, args), 0);
}

void DesktopTest::settle() {
    // Openbox handles X events in their order and answers a new caption with
    // _NET_WM_VISIBLE_NAME: once it has answered, everything sent before has been handled.
    const QString caption = u"marker %1"_s.arg(++m_settles);
    m_marker.setWindowTitle(caption);
    QTRY_COMPARE(textProperty(id(&m_marker), "_NET_WM_VISIBLE_NAME"), caption);
    QCoreApplication::processEvents();
}

void DesktopTest::openRatings(TestGame &t, bool doubleClick) {
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    QVERIFY(QTest::qWaitForWindowExposed(form1));
    QTRY_VERIFY_WITH_TIMEOUT(offCentre(form1) <= 1, 5000);
    PushButton *ratings = DeskView(t).ratings();
    const std::optional<QPoint> at = visiblePoint(ratings, {});
    click(*at, doubleClick ? 2 : 1);
    QTRY_VERIFY_WITH_TIMEOUT(t.shell().isOpen(ScreenId::Form7), 5000);
    ScreenWindow *form7 = t.screen(ScreenId::Form7);
    QVERIFY(QTest::qWaitForWindowExposed(form7));
    QTRY_VERIFY_WITH_TIMEOUT(frameOnRoot(form7).has_value(), 5000);
}

void DesktopTest::ratingsStayAboveTheDeskWhateverIsClickedThere_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("desk background") << u"background"_s;
    QTest::newRow("disabled button") << u"button"_s;
    QTest::newRow("caption bar") << u"caption"_s;
    QTest::newRow("double click on Рейтинги") << u"double"_s;
}

// Form7 belongs to Form1 for the window manager; a click on the disabled desk leaves it on top
// with the keyboard, so "закрыть" is where it was drawn and takes the desk back to its focus.
void DesktopTest::ratingsStayAboveTheDeskWhateverIsClickedThere() {
    QFETCH(QString, where);
    TestGame t;
    t.start();
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    openRatings(t, where == u"double"_s);
    if (QTest::currentTestFailed())
        return;
    ScreenWindow *form7 = t.screen(ScreenId::Form7);
    QCOMPARE(xProperty(id(form7), "WM_TRANSIENT_FOR"), std::vector<std::uint32_t>{id(form1)});
    QVERIFY(!form1->isEnabled());
    QTRY_VERIFY(stackedAbove(form7, form1));

    const QRect ratingsFrame = *frameOnRoot(form7);
    if (where == u"background"_s) {
        const std::optional<QPoint> at = backgroundPoint(form1, ratingsFrame);
        QVERIFY(at.has_value());
        click(*at);
    } else if (where == u"button"_s) {
        const std::optional<QPoint> at = visiblePoint(DeskView(t).generator(), ratingsFrame);
        QVERIFY(at.has_value());
        click(*at);
    } else if (where == u"caption"_s) {
        const QRect deskFrame = *frameOnRoot(form1);
        click({deskFrame.left() + 40, (deskFrame.top() + clientOnRoot(form1).top()) / 2});
    }
    settle();
    QVERIFY2(stackedAbove(form7, form1), "Form1 was raised over Form7");
    QVERIFY(isMapped(form7));
    QTRY_VERIFY(isActive(form7));
    QVERIFY(!form1->isEnabled());

    // "закрыть" takes effect where it is drawn: the desk reacts again, its focus as before.
    PushButton *close = RatingsView(t).close();
    click(*visiblePoint(close, {}));
    QTRY_VERIFY(!t.shell().isOpen(ScreenId::Form7));
    QVERIFY(form1->isEnabled());
    QCOMPARE(form1->focusWidget(), static_cast<QWidget *>(DeskView(t).ratings()));
}

// Openbox minimises Form7 on request although it has no minimise function, and the desk with
// it. Activating the desk (from a taskbar, or by a click where it is still shown) brings the
// ratings back on top with the keyboard: the desk never lies disabled alone.
void DesktopTest::minimisedRatingsComeBackWhenTheDeskIsActivated() {
    TestGame t;
    t.start();
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    openRatings(t, false);
    if (QTest::currentTestFailed())
        return;
    ScreenWindow *form7 = t.screen(ScreenId::Form7);
    QCOMPARE(QProcess::execute(m_xdotool, {u"windowminimize"_s, QString::number(id(form7))}), 0);
    QTRY_COMPARE(wmState(form7), 3);
    settle(); // the desk, if it goes with the ratings, has gone too

    if (wmState(form1) == 3) {
        // What a taskbar or Alt+Tab does: ask the window manager to activate the desk.
        QCOMPARE(QProcess::execute(m_xdotool, {u"windowactivate"_s, QString::number(id(form1))}),
                 0);
    } else {
        const std::optional<QPoint> at = backgroundPoint(form1, {});
        QVERIFY(at.has_value());
        click(*at);
    }
    QTRY_COMPARE(wmState(form7), 1);
    QTRY_VERIFY(isMapped(form7));
    QTRY_VERIFY(stackedAbove(form7, form1));
    QTRY_VERIFY(isActive(form7));
    settle();
    QVERIFY(!form1->isEnabled());

    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(form7));
    QTRY_VERIFY(frameOnRoot(form7).has_value());
    settle();
    click(*visiblePoint(RatingsView(t).close(), {}));
    settle();
    QTRY_VERIFY(!t.shell().isOpen(ScreenId::Form7));
    QVERIFY(form1->isEnabled());
}

void DesktopTest::everyScreensFrameIsCentredOnTheDesktop_data() {
    QTest::addColumn<ScreenId>("screen");
    for (ScreenId screen : allScreens)
        QTest::newRow(qPrintable(screenName(screen))) << screen;
}

// The outer frame, caption bar included, is centred within a pixel, and stays there.
void DesktopTest::everyScreensFrameIsCentredOnTheDesktop() {
    QFETCH(ScreenId, screen);
    TestGame t;
    t.shell().openScreen(screen);
    ScreenWindow *window = t.screen(screen);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(frameOnRoot(window).has_value());
    QTRY_VERIFY2(offCentre(window) <= 1,
                 qPrintable(u"frame %1,%2 %3x%4 off centre by %5"_s.arg(frameOnRoot(window)->x())
                                .arg(frameOnRoot(window)->y())
                                .arg(frameOnRoot(window)->width())
                                .arg(frameOnRoot(window)->height())
                                .arg(offCentre(window))));
    settle();
    QVERIFY(offCentre(window) <= 1);
}

void DesktopTest::openingAnOpenScreenBringsItToTheFront() {
    TestGame t;
    t.start();
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    QVERIFY(QTest::qWaitForWindowExposed(form1));
    t.shell().openScreen(ScreenId::Form4);
    ScreenWindow *form4 = t.screen(ScreenId::Form4);
    QVERIFY(QTest::qWaitForWindowExposed(form4));
    QTRY_VERIFY(stackedAbove(form4, form1));
    QTRY_VERIFY(isActive(form4));

    t.shell().openScreen(ScreenId::Form1);
    QTRY_VERIFY(stackedAbove(form1, form4));
    QTRY_VERIFY(isActive(form1));
    QCOMPARE(t.screen(ScreenId::Form1), form1);
}

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"

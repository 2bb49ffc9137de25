// The real game on an X server under a real window manager (openbox, xfwm4, metacity, icewm: the
// CTest names say which), driven by real input through the X server (XTest, by xdotool): the
// ratings screen stays above the desk whatever is clicked there, comes back when minimised or
// sent to another workspace and follows the desk to any workspace, the focus returns where it
// was, every frame is centred on the desktop, opening an open screen brings it to the front, and
// a second start brings the game back to the player from wherever it was.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bringtoplayer.h"
#include "fonts.h"
#include "pushbutton.h"
#include "screenid.h"
#include "screenviews.h"
#include "singleinstance.h"
#include "testgame.h"
#include "xdesktop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(ScreenId)

namespace {

using namespace xdesktop;

// Where the X server stacks the window among the window manager's clients, bottom first; -1
// when absent.
int stackingPlace(xcb_window_t window) {
    const std::vector<xcb_window_t> stack = clientsBottomToTop();
    const auto at = std::find(stack.begin(), stack.end(), window);
    return at == stack.end() ? -1 : static_cast<int>(at - stack.begin());
}

int stackingPlace(const QWidget *window) {
    return stackingPlace(id(window));
}

bool stackedAbove(const QWidget *upper, const QWidget *lower) {
    const int up = stackingPlace(upper);
    return up >= 0 && up > stackingPlace(lower);
}

bool isActive(const QWidget *window) {
    const std::vector<std::uint32_t> active =
        xdesktop::property(rootWindow(), "_NET_ACTIVE_WINDOW");
    return !active.empty() && active.front() == id(window);
}

// ICCCM WM_STATE: 1 normal, 3 iconic (minimised).
int wmState(const QWidget *window) {
    const std::vector<std::uint32_t> state = xdesktop::property(id(window), "WM_STATE");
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

// The outer frame while the window manager frames the window: nothing before it has drawn a
// caption bar.
std::optional<QRect> framedOnRoot(const QWidget *window) {
    const std::vector<std::uint32_t> extents = xdesktop::property(id(window), "_NET_FRAME_EXTENTS");
    if (extents.size() != 4 || extents[2] == 0)
        return std::nullopt;
    return xdesktop::frameOnRoot(window);
}

// How far the frame is from the centre of the work area, the larger of the two axes.
int offCentre(const QWidget *window) {
    const std::optional<QRect> frame = framedOnRoot(window);
    const QRect desk = workArea();
    if (!frame || desk.isEmpty())
        return 9999;
    const int x = desk.x() + (desk.width() - frame->width()) / 2;
    const int y = desk.y() + (desk.height() - frame->height()) / 2;
    return std::max(std::abs(frame->x() - x), std::abs(frame->y() - y));
}

// Which window the window manager names active and which has the keyboard, for a message.
QString whoIsActive(TestGame &t) {
    const auto name = [&t](std::uint32_t window) {
        for (ScreenId screen : {ScreenId::Form1, ScreenId::Form7})
            if (t.shell().isOpen(screen) && id(t.screen(screen)) == window)
                return screenName(screen);
        return u"0x%1"_s.arg(window, 0, 16);
    };
    const std::vector<std::uint32_t> active =
        xdesktop::property(rootWindow(), "_NET_ACTIVE_WINDOW");
    return u"active: %1, keyboard: %2"_s.arg(active.empty() ? u"none"_s : name(active.front()),
                                             name(inputFocus()));
}

// Where the frame is against the work area, for a message.
QString centring(const QWidget *window) {
    const std::optional<QRect> frame = framedOnRoot(window);
    const QRect desk = workArea();
    const auto text = [](const QRect &r) {
        return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return u"frame %1, work area %2, off centre by %3"_s
        .arg(frame ? text(*frame) : u"none"_s, text(desk))
        .arg(offCentre(window));
}

// Which client made a window, as far as its id tells (each client's ids share their high bits),
// with the names the window carries.
QString madeBy(xcb_window_t window) {
    const xcb_setup_t *setup = xcb_get_setup(connection());
    const std::uint32_t client = ~setup->resource_id_mask;
    const std::vector<std::uint32_t> wm = property(rootWindow(), "_NET_SUPPORTING_WM_CHECK");
    QString maker = u"another client's"_s;
    if ((window & client) == (setup->resource_id_base & client))
        maker = u"the game's"_s;
    else if (!wm.empty() && (window & client) == (wm.front() & client))
        maker = u"the window manager's"_s;
    // What it holds: a game window's name, or the ids of the windows inside it.
    QStringList inside;
    const std::function<void(xcb_window_t, int)> look = [&](xcb_window_t parent, int depth) {
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection(), xcb_query_tree(connection(), parent), nullptr),
            &std::free);
        if (tree == nullptr)
            return;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (const QWidget *widget = QWidget::find(children[i]))
                inside << widget->objectName();
            else if (depth < 3)
                look(children[i], depth + 1);
        }
    };
    look(window, 0);
    maker += u", holding ["_s + inside.join(u", "_s) + u"], in the client list: "_s;
    for (std::uint32_t client : property(rootWindow(), "_NET_CLIENT_LIST"))
        if (const QWidget *widget = QWidget::find(client))
            maker += widget->objectName() + u' ';
    return u"%1, WM_CLASS \"%2\", WM_NAME \"%3\""_s.arg(
        maker, QString::fromLatin1(text(window, "WM_CLASS").replace('\0', ' ').trimmed()),
        QString::fromUtf8(text(window, "WM_NAME")));
}

QRect geometryOf(xcb_window_t window) {
    xcb_connection_t *c = connection();
    xcb_get_geometry_reply_t *reply =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    const QRect rect =
        reply != nullptr ? QRect(reply->x, reply->y, reply->width, reply->height) : QRect();
    std::free(reply);
    return rect;
}

// _NET_CURRENT_DESKTOP, the workspace the player is on.
std::uint32_t currentDesktop() {
    const std::vector<std::uint32_t> desktop =
        xdesktop::property(rootWindow(), "_NET_CURRENT_DESKTOP");
    return desktop.empty() ? 0 : desktop.front();
}

// Whether the window is on the workspace the player is on (or on all of them).
bool onCurrentDesktop(const QWidget *window) {
    const std::vector<std::uint32_t> desktop = xdesktop::property(id(window), "_NET_WM_DESKTOP");
    return !desktop.empty() && (desktop.front() == currentDesktop() || desktop.front() == ~0u);
}

std::uint32_t desktopOf(const QWidget *window) {
    const std::vector<std::uint32_t> desktop = xdesktop::property(id(window), "_NET_WM_DESKTOP");
    return desktop.empty() ? ~0u : desktop.front();
}

bool hasState(xcb_window_t window, const char *state) {
    const std::vector<std::uint32_t> states = xdesktop::property(window, "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), atom(state)) != states.end();
}

bool hasNetState(const QWidget *window, const char *state) {
    return hasState(id(window), state);
}

// What the player sees of a window: mapped, not minimised, shaded or hidden, on the workspace
// the player is on. Empty when all holds, otherwise what does not.
QString shownToPlayer(const QWidget *window) {
    QStringList faults;
    if (!isMapped(window))
        faults << u"not mapped"_s;
    if (wmState(window) != 1)
        faults << u"WM_STATE %1"_s.arg(wmState(window));
    if (hasNetState(window, "_NET_WM_STATE_SHADED"))
        faults << u"shaded"_s;
    if (hasNetState(window, "_NET_WM_STATE_HIDDEN"))
        faults << u"hidden"_s;
    if (!onCurrentDesktop(window))
        faults
            << u"on workspace %1 of the player's %2"_s.arg(desktopOf(window)).arg(currentDesktop());
    return faults.join(u", "_s);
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
    void secondStartBringsTheGameBackToThePlayer_data();
    void secondStartBringsTheGameBackToThePlayer();
    void ratingsFollowTheDeskToAnyWorkspace();
    void ratingsSentAwayComeBackWhenTheDeskIsActivated_data();
    void ratingsSentAwayComeBackWhenTheDeskIsActivated();
    void closingRestoredRatingsLeavesTheKeyboardWithTheDesk();
    void cleanup();

private:
    void click(QPoint onRoot, int times = 1);
    // Returns once the window manager has handled every event that came before.
    void settle();
    // Opens Form7 by a real click (or double click) on "Рейтинги", once Form1 is framed.
    void openRatings(TestGame &t, bool doubleClick);
    // A new game with the ratings opened over the desk; false when that already failed.
    bool startWithRatingsOpen(TestGame &t);

    // Another program's window in front of the game, with the keyboard; its X window.
    xcb_window_t coverTheGame();
    // The player goes to another workspace, as through a pager, with the time of the request.
    void switchWorkspace(std::uint32_t desktop);
    // Asks for a window to be minimised, as a taskbar does (WM_CHANGE_STATE), and returns once
    // the window manager has handled it. Some keep a window without a minimise function from
    // it: the test then skips.
    void minimise(QWidget *window);

    std::optional<WindowManagerProbe> m_probe;
    // The window manager's overlays at rest (icewm's taskbar, fluxbox's toolbar, helpers off the
    // screen), before any case.
    std::vector<xcb_window_t> m_restingOverlays;
    QProcess m_cover;
};

void DesktopTest::initTestCase() {
    if (const char *lack = whatTheDesktopLacks())
        QSKIP(lack);
    installGameFonts();
    m_restingOverlays = foreignOverlays();
    m_probe.emplace();
    QVERIFY2(m_probe->roundTrip(), "the window manager does not answer");
}

void DesktopTest::cleanupTestCase() {
    m_probe.reset();
}

void DesktopTest::cleanup() {
    if (m_cover.state() != QProcess::NotRunning) {
        m_cover.kill();
        m_cover.waitForFinished();
    }
    // The player back on the first workspace, the desktop no longer shown.
    askWindowManager(rootWindow(), "_NET_SHOWING_DESKTOP", {0, 0, 0, 0, 0});
    if (currentDesktop() != 0u)
        switchWorkspace(0);
    QTRY_COMPARE(currentDesktop(), 0u);
    settle();
}

void DesktopTest::switchWorkspace(std::uint32_t desktop) {
    askWindowManager(rootWindow(), "_NET_CURRENT_DESKTOP", {desktop, x11ServerTime(), 0, 0, 0});
}

void DesktopTest::minimise(QWidget *window) {
    xdotool({u"windowminimize"_s, QString::number(id(window))});
    settle();
    // Some window managers take their time (xfwm4 after its own round trips).
    static_cast<void>(QTest::qWaitFor([window] { return wmState(window) == 3; }, 1000));
}

xcb_window_t DesktopTest::coverTheGame() {
    m_cover.start(u"xmessage"_s,
                  {u"-name"_s, u"cover"_s, u"-geometry"_s, u"500x400+0+0"_s, u"another program"_s});
    if (!m_cover.waitForStarted())
        return XCB_NONE;
    // Its window, once the window manager has made it the active one.
    xcb_window_t cover = XCB_NONE;
    const auto coverIsActive = [&cover] {
        const std::vector<std::uint32_t> active =
            xdesktop::property(rootWindow(), "_NET_ACTIVE_WINDOW");
        if (active.empty() || active.front() == 0 || QWidget::find(active.front()) != nullptr)
            return false;
        cover = active.front();
        return true;
    };
    return QTest::qWaitFor(coverIsActive, 5000) ? cover : xcb_window_t(XCB_NONE);
}

void DesktopTest::click(QPoint onRoot, int times) {
    // xdotool's --sync waits for the pointer to move, for 15 seconds when it is there already.
    QStringList args{u"mousemove"_s, QString::number(onRoot.x()), QString::number(onRoot.y())};
    if (pointerOnRoot() != onRoot)
        args.insert(1, u"--sync"_s);
    args << u"click"_s << u"--repeat"_s << QString::number(times) << u"--delay"_s << u"120"_s
         << u"1"_s;
    xdotool(args);
}

void DesktopTest::settle() {
    QVERIFY2(m_probe->roundTrip(), "the window manager does not answer");
    // And what it shows over every window for a moment is gone: metacity's minimise animation,
    // an outline that travels from the window to the screen's corner for a quarter of a second,
    // takes the clicks that fall on it, also those of the next case.
    const auto newOverlays = [this] {
        QStringList shown;
        for (xcb_window_t overlay : foreignOverlays())
            if (std::find(m_restingOverlays.begin(), m_restingOverlays.end(), overlay) ==
                m_restingOverlays.end()) {
                const QRect at = geometryOf(overlay);
                shown << u"0x%1 at %2,%3 %4x%5 (%6)"_s.arg(overlay, 0, 16)
                             .arg(at.x())
                             .arg(at.y())
                             .arg(at.width())
                             .arg(at.height())
                             .arg(madeBy(overlay));
            }
        return shown.join(u", "_s);
    };
    QString seen; // what stood there, for the message: it may be gone by the time that is made
    const auto noNewOverlay = [&] {
        const QString now = newOverlays();
        if (!now.isEmpty())
            seen = now;
        return now.isEmpty();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        noNewOverlay(), qPrintable(u"the window manager keeps over the screen "_s + seen), 5000);
    QCoreApplication::processEvents();
}

void DesktopTest::openRatings(TestGame &t, bool doubleClick) {
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    QVERIFY(QTest::qWaitForWindowExposed(form1));
    QTRY_VERIFY2_WITH_TIMEOUT(offCentre(form1) <= 1, qPrintable(centring(form1)), 5000);
    PushButton *ratings = DeskView(t).ratings();
    const std::optional<QPoint> at = visiblePoint(ratings, {});
    click(*at, doubleClick ? 2 : 1);
    QTRY_VERIFY_WITH_TIMEOUT(t.shell().isOpen(ScreenId::Form7), 5000);
    ScreenWindow *form7 = t.screen(ScreenId::Form7);
    QVERIFY(QTest::qWaitForWindowExposed(form7));
    QTRY_VERIFY_WITH_TIMEOUT(framedOnRoot(form7).has_value(), 5000);
}

bool DesktopTest::startWithRatingsOpen(TestGame &t) {
    t.start();
    openRatings(t, false);
    return !QTest::currentTestFailed();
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
    QCOMPARE(xdesktop::property(id(form7), "WM_TRANSIENT_FOR"),
             std::vector<std::uint32_t>{id(form1)});
    QVERIFY(!form1->isEnabled());
    QTRY_VERIFY(stackedAbove(form7, form1));

    const QRect ratingsFrame = *framedOnRoot(form7);
    if (where == u"background"_s) {
        const std::optional<QPoint> at = backgroundPoint(form1, ratingsFrame);
        QVERIFY(at.has_value());
        click(*at);
    } else if (where == u"button"_s) {
        const std::optional<QPoint> at = visiblePoint(DeskView(t).generator(), ratingsFrame);
        QVERIFY(at.has_value());
        click(*at);
    } else if (where == u"caption"_s) {
        const QRect deskFrame = *framedOnRoot(form1);
        // The middle of the caption bar: its ends hold the window menu and the close box.
        click({deskFrame.center().x(), (deskFrame.top() + clientOnRoot(form1).top()) / 2});
        // xfwm4 holds the pointer for its double-click time (250 ms) after a click on a caption
        // bar, and takes a click within it for its own.
        QTest::qWait(500);
    }
    settle();
    if (qEnvironmentVariable("PULTOKRAT_WM") == u"fluxbox"_s) {
        // fluxbox raises the desk the player clicked over its own transient now and then; the
        // game, as the desk is activated, puts the ratings back in front at once.
        QTRY_VERIFY2_WITH_TIMEOUT(stackedAbove(form7, form1), "Form1 stayed over Form7", 1000);
        settle();
    }
    QVERIFY2(stackedAbove(form7, form1), "Form1 was raised over Form7");
    QVERIFY(isMapped(form7));
    QTRY_VERIFY2(isActive(form7), qPrintable(whoIsActive(t)));
    QVERIFY(!form1->isEnabled());

    // "закрыть" takes effect where it is drawn: the desk reacts again, its focus as before.
    PushButton *close = RatingsView(t).close();
    click(*visiblePoint(close, {}));
    QTRY_VERIFY(!t.shell().isOpen(ScreenId::Form7));
    QVERIFY(form1->isEnabled());
    QCOMPARE(form1->focusWidget(), static_cast<QWidget *>(DeskView(t).ratings()));
}

// Openbox, xfwm4 and metacity minimise Form7 on request although it has no minimise function
// (openbox the desk with it). Activating the desk (from a taskbar, or by a click where it is still
// shown) brings the ratings back on top with the keyboard: the desk never lies disabled alone.
void DesktopTest::minimisedRatingsComeBackWhenTheDeskIsActivated() {
    TestGame t;
    if (!startWithRatingsOpen(t))
        return;
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    ScreenWindow *form7 = t.screen(ScreenId::Form7);
    QTRY_VERIFY(isActive(form7));
    settle();
    minimise(form7);
    settle(); // the desk, if it goes with the ratings, has gone too

    if (wmState(form7) != 3) {
        // Either the window manager keeps a window without a minimise function from it (icewm),
        // or it handed the keyboard to the desk left alone, which brought the ratings back at
        // once (metacity, xfwm4).
        qInfo("the ratings are not minimised");
    } else if (wmState(form1) == 3) {
        // What a taskbar or Alt+Tab does: ask the window manager to activate the desk.
        xdotool({u"windowactivate"_s, QString::number(id(form1))});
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
    QTRY_VERIFY(framedOnRoot(form7).has_value());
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
    QTRY_VERIFY(framedOnRoot(window).has_value());
    QTRY_VERIFY2(offCentre(window) <= 1, qPrintable(centring(window)));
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

void DesktopTest::secondStartBringsTheGameBackToThePlayer_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("ratings");
    QTest::addColumn<bool>("startupId");
    // Where the player left the game (the screen in front: the desk, or the ratings over it),
    // with another program in front of it and the keyboard.
    const QStringList states{u"covered"_s,
                             u"minimised"_s,
                             u"player on another workspace"_s,
                             u"sent to another workspace"_s,
                             u"shaded"_s,
                             u"desktop shown"_s};
    for (const QString &state : states)
        for (bool ratings : {false, true})
            QTest::newRow(qPrintable(state + (ratings ? u", ratings open"_s : u""_s)))
                << state << ratings << false;
    // A launcher's startup notification id, whose time is the moment of the player's request.
    QTest::newRow("covered, startup id") << u"covered"_s << false << true;
    QTest::newRow("minimised, ratings open, startup id") << u"minimised"_s << true << true;
}

// A second start (the running game's org.freedesktop.Application.Activate, as it comes over
// the session bus) brings the game back in front of the player, on the workspace the player is
// on, with the keyboard where it was.
void DesktopTest::secondStartBringsTheGameBackToThePlayer() {
    QFETCH(QString, state);
    QFETCH(bool, ratings);
    QFETCH(bool, startupId);
    TestGame t;
    t.start();
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    QVERIFY(QTest::qWaitForWindowExposed(form1));
    QTRY_VERIFY2_WITH_TIMEOUT(offCentre(form1) <= 1, qPrintable(centring(form1)), 5000);
    if (ratings) {
        openRatings(t, false);
        if (QTest::currentTestFailed())
            return;
    }
    ScreenWindow *front = ratings ? t.screen(ScreenId::Form7) : form1;
    QTRY_VERIFY(isActive(front));
    // The window manager names the active window before the X server's focus event reaches Qt
    // (icewm, now and then under load).
    QTRY_VERIFY(QApplication::focusWidget() != nullptr &&
                QApplication::focusWidget()->window() == front);
    QWidget *focus = QApplication::focusWidget();

    const xcb_window_t cover = coverTheGame();
    QVERIFY(cover != XCB_NONE);
    if (state == u"minimised"_s) {
        minimise(front);
        if (wmState(front) != 3)
            QSKIP("this window manager does not minimise a screen without a minimise function");
    } else if (state == u"player on another workspace"_s) {
        if (qEnvironmentVariable("PULTOKRAT_WM") == u"muffin"_s)
            QSKIP("muffin alone crashes on the player's next workspace switch once the game's "
                  "screens have closed: its example effects, which Cinnamon replaces by its own, "
                  "find the closed screen on no workspace");
        switchWorkspace(1);
        QTRY_COMPARE(currentDesktop(), 1u);
    } else if (state == u"sent to another workspace"_s) {
        askWindowManager(id(front), "_NET_WM_DESKTOP", {2, 2, 0, 0, 0});
        QTRY_COMPARE(desktopOf(front), 2u);
    } else if (state == u"shaded"_s) {
        askWindowManager(id(front), "_NET_WM_STATE",
                         {1, atom("_NET_WM_STATE_SHADED"), 0, 2, 0}); // 1: add
        settle();
        if (!hasNetState(front, "_NET_WM_STATE_SHADED"))
            QSKIP("this window manager does not shade the game's screens");
    } else if (state == u"desktop shown"_s) {
        askWindowManager(rootWindow(), "_NET_SHOWING_DESKTOP", {1, 0, 0, 0, 0});
        settle();
        if (!QTest::qWaitFor([front] { return !isMapped(front); }, 1000))
            QSKIP("this window manager shows the desktop with the game's screens on it");
    }
    settle();
    const std::uint32_t playersDesktop = currentDesktop();

    SingleInstance instance;
    instance.setActivation(
        [&t](const ActivationRequest &request) { t.game().bringToFront(request); });
    QVariantMap platformData;
    if (startupId)
        platformData.insert(u"desktop-startup-id"_s,
                            u"launcher-1-test_TIME%1"_s.arg(x11ServerTime()));
    instance.Activate(platformData);

    for (QWidget *window : {static_cast<QWidget *>(form1), static_cast<QWidget *>(front)})
        QTRY_VERIFY2_WITH_TIMEOUT(
            shownToPlayer(window).isEmpty(),
            qPrintable(window->objectName() + u": "_s + shownToPlayer(window)), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(isActive(front), 5000);
    QTRY_COMPARE(inputFocus(), id(front));
    QCOMPARE(currentDesktop(), playersDesktop);
    settle();
    // In front of the other program's window, where that is on the player's workspace.
    const int coverAt = stackingPlace(cover);
    const std::vector<std::uint32_t> coverDesktop = xdesktop::property(cover, "_NET_WM_DESKTOP");
    if (coverAt >= 0 && !coverDesktop.empty() && coverDesktop.front() == playersDesktop)
        QVERIFY2(stackingPlace(front) > coverAt,
                 "another program's window is still in front of the game");
    if (ratings)
        QVERIFY(stackedAbove(front, form1));
    QTRY_COMPARE(QApplication::focusWidget(), focus);
}

// The side screen goes with its owner to any workspace the desk is sent to.
void DesktopTest::ratingsFollowTheDeskToAnyWorkspace() {
    TestGame t;
    if (!startWithRatingsOpen(t))
        return;
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    ScreenWindow *form7 = t.screen(ScreenId::Form7);
    for (std::uint32_t desktop : {2u, 1u, 0u}) {
        askWindowManager(id(form1), "_NET_WM_DESKTOP", {desktop, 2, 0, 0, 0});
        QTRY_COMPARE(desktopOf(form1), desktop);
        QTRY_COMPARE(desktopOf(form7), desktop);
    }
    QTRY_VERIFY(shownToPlayer(form7).isEmpty());
    QVERIFY(stackedAbove(form7, form1));
}

void DesktopTest::ratingsSentAwayComeBackWhenTheDeskIsActivated_data() {
    QTest::addColumn<bool>("byClick");
    QTest::newRow("taskbar") << false;
    QTest::newRow("click on the desk") << true;
}

// Form7 sent alone to another workspace (a window menu's "move to workspace"): activating the
// disabled desk, from a taskbar or by a click on it, brings the ratings back over it.
void DesktopTest::ratingsSentAwayComeBackWhenTheDeskIsActivated() {
    QFETCH(bool, byClick);
    TestGame t;
    if (!startWithRatingsOpen(t))
        return;
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    ScreenWindow *form7 = t.screen(ScreenId::Form7);
    askWindowManager(id(form7), "_NET_WM_DESKTOP", {2, 2, 0, 0, 0});
    settle();
    if (desktopOf(form1) != 0u) {
        // The window manager sent the desk along: the pair stays together, nothing is lost.
        QCOMPARE(desktopOf(form1), 2u);
        QCOMPARE(desktopOf(form7), 2u);
        return;
    }
    QTRY_VERIFY(isMapped(form1));
    // Where the window manager hands the keyboard to the desk left behind, the ratings are back
    // already; otherwise the player activates the desk.
    if (desktopOf(form7) != 2u) {
        qInfo("the ratings came back as the window manager activated the desk");
    } else if (byClick) {
        const std::optional<QPoint> at = backgroundPoint(form1, {});
        QVERIFY(at.has_value());
        click(*at);
    } else {
        xdotool({u"windowactivate"_s, QString::number(id(form1))});
    }
    QTRY_VERIFY2_WITH_TIMEOUT(shownToPlayer(form7).isEmpty(), qPrintable(shownToPlayer(form7)),
                              5000);
    QTRY_VERIFY(isActive(form7));
    QTRY_VERIFY(stackedAbove(form7, form1));
    QCOMPARE(currentDesktop(), 0u);
    QVERIFY(!form1->isEnabled());
}

// Both screens minimised, restored through the ratings, then "закрыть": the desk has the
// keyboard, and a key pressed through the X server reaches its focused button ("Рейтинги",
// whose space opens the ratings again).
void DesktopTest::closingRestoredRatingsLeavesTheKeyboardWithTheDesk() {
    TestGame t;
    if (!startWithRatingsOpen(t))
        return;
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    ScreenWindow *form7 = t.screen(ScreenId::Form7);
    const xcb_window_t cover = coverTheGame();
    QVERIFY(cover != XCB_NONE);
    for (ScreenWindow *window : {form7, form1})
        if (wmState(window) != 3) {
            minimise(window);
            if (wmState(window) != 3)
                QSKIP("this window manager does not minimise a screen without a minimise function");
        }
    settle();
    xdotool({u"windowactivate"_s, QString::number(id(form7))});
    QTRY_VERIFY_WITH_TIMEOUT(isActive(form7), 5000);
    QTRY_VERIFY(framedOnRoot(form7).has_value());
    settle();
    click(*visiblePoint(t.control<PushButton>(ScreenId::Form7, "Command3"), {}));
    QTRY_VERIFY(!t.shell().isOpen(ScreenId::Form7));
    QTRY_VERIFY2_WITH_TIMEOUT(shownToPlayer(form1).isEmpty(), qPrintable(shownToPlayer(form1)),
                              5000);
    QTRY_VERIFY(isActive(form1));
    QTRY_COMPARE(inputFocus(), id(form1));
    QCOMPARE(form1->focusWidget(),
             static_cast<QWidget *>(t.control<PushButton>(ScreenId::Form1, "Command4")));
    xdotool({u"key"_s, u"space"_s});
    QTRY_VERIFY(t.shell().isOpen(ScreenId::Form7));
}

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"

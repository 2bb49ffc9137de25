// Every passage between the game's screens as the X server shows it, under a real window manager
// (with its compositing manager on, where the CTest name says so): the game is played to the
// screen a passage leaves, the passage is taken by a real click through the X server, and the
// server's own account of the game's windows (xrecorder.h: mapped, framed, stacked, drawn) is
// replayed moment by moment. From the first moment a screen is on the screen wholly drawn, one
// always is: the next screen is mapped and drawn before the one it replaces goes, a screen opened
// over another stands in front of it, nothing else of the game shows, and the next screen has the
// keyboard afterwards.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"
#include "journey.h"
#include "screenviews.h"
#include "testgame.h"
#include "timer.h"
#include "xdesktop.h"
#include "xrecorder.h"

#include <QApplication>
#include <QListWidget>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(Look)
Q_DECLARE_METATYPE(ScreenId)

namespace {

using namespace xdesktop;

// Has the recorder listen to every window of the game from the moment its X window exists,
// before it can be mapped.
class WindowWatch : public QObject {
public:
    explicit WindowWatch(XRecorder &recorder) : m_recorder(recorder) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::PlatformSurface ||
            static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() !=
                QPlatformSurfaceEvent::SurfaceCreated)
            return false;
        auto *window = qobject_cast<QWindow *>(watched);
        if (window == nullptr)
            return false;
        QString name = QString::fromLatin1(window->metaObject()->className());
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->windowHandle() == window)
                name = widget->objectName();
        m_recorder.watch(static_cast<xcb_window_t>(window->winId()), name, window->size());
        return false;
    }

private:
    XRecorder &m_recorder;
};

bool isActive(const QWidget *window) {
    const std::vector<std::uint32_t> active =
        xdesktop::property(rootWindow(), "_NET_ACTIVE_WINDOW");
    return !active.empty() && active.front() == id(window);
}

// Where a click takes the control's action, on the root window: the middle of a button, of a
// list's first entry.
QPoint actionPointOnRoot(const QWidget *widget) {
    QPoint at = widget->rect().center();
    if (const auto *list = qobject_cast<const QListWidget *>(widget)) {
        widget = list->viewport();
        at = list->visualItemRect(list->item(0)).center();
    }
    return clientOnRoot(widget->window()).topLeft() + widget->mapTo(widget->window(), at);
}

} // namespace

class PassagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyPassageShowsAScreenWholeAtEveryMoment_data();
    void everyPassageShowsAScreenWholeAtEveryMoment();

private:
    void click(QPoint onRoot);
    // Returns once the window manager has handled every event that came before.
    void settle();

    QString m_xdotool;
    xcb_window_t m_probe = XCB_NONE;
};

void PassagesTest::initTestCase() {
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X server: run under xvfb-run with QT_QPA_PLATFORM=xcb");
    if (xdesktop::property(rootWindow(), "_NET_SUPPORTING_WM_CHECK").empty())
        QSKIP("needs a window manager on the display: run under tests/desktop/under-wm.sh");
    m_xdotool = QStandardPaths::findExecutable(u"xdotool"_s);
    if (m_xdotool.isEmpty())
        QSKIP("xdotool (package xdotool) is not installed");
    if (qEnvironmentVariableIsSet("PULTOKRAT_COMPOSITING")) {
        // The compositing manager owns the selection of screen 0 (EWMH).
        xcb_connection_t *c = connection();
        xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
            c, xcb_get_selection_owner(c, atom("_NET_WM_CM_S0")), nullptr);
        const bool compositing = owner != nullptr && owner->owner != XCB_NONE;
        std::free(owner);
        QVERIFY2(compositing, "no compositing manager runs on the display");
    }
    installGameFonts();
    m_probe = xcb_generate_id(connection());
    xcb_create_window(connection(), XCB_COPY_FROM_PARENT, m_probe, rootWindow(), 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_flush(connection());
}

void PassagesTest::click(QPoint onRoot) {
    // xdotool's --sync waits for the pointer to move, for 15 seconds when it is there already.
    QStringList args{u"mousemove"_s, QString::number(onRoot.x()), QString::number(onRoot.y())};
    if (pointerOnRoot() != onRoot)
        args.insert(1, u"--sync"_s);
    args << u"click"_s << u"1"_s;
    QCOMPARE(QProcess::execute(m_xdotool, args), 0);
}

void PassagesTest::settle() {
    // The window manager answers a request for the frame extents of a window it does not manage
    // by setting them, after everything sent before.
    xcb_delete_property(connection(), m_probe, atom("_NET_FRAME_EXTENTS"));
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = m_probe;
    event.type = atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection(), 0, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection());
    QTRY_VERIFY(!xdesktop::property(m_probe, "_NET_FRAME_EXTENTS").empty());
    QCoreApplication::processEvents();
}

void PassagesTest::everyPassageShowsAScreenWholeAtEveryMoment_data() {
    QTest::addColumn<Look>("look");
    QTest::addColumn<ScreenId>("from");
    QTest::addColumn<QString>("control");
    QTest::addColumn<ScreenId>("next");
    // Every passage of the game: the look it starts from, the control that takes it.
    QTest::newRow("Form1 opens Form7 over it")
        << Look::DeskFresh << ScreenId::Form1 << u"Command4"_s << ScreenId::Form7;
    QTest::newRow("Form7 returns to Form1")
        << Look::RatingsLowShare << ScreenId::Form7 << u"Command3"_s << ScreenId::Form1;
    QTest::newRow("Form1 to Form2")
        << Look::DeskFresh << ScreenId::Form1 << u"Command3"_s << ScreenId::Form2;
    QTest::newRow("Form2 to Form6")
        << Look::LicenceLost << ScreenId::Form2 << u"Command1"_s << ScreenId::Form6;
    QTest::newRow("Form2 to Form5")
        << Look::LicenceLost << ScreenId::Form2 << u"Command2"_s << ScreenId::Form5;
    QTest::newRow("Form5 to Form6")
        << Look::Rally << ScreenId::Form5 << u"Command1"_s << ScreenId::Form6;
    QTest::newRow("Form6 to Form5")
        << Look::HuntFresh << ScreenId::Form6 << u"Command2"_s << ScreenId::Form5;
    QTest::newRow("Form6 to Form3")
        << Look::HuntWon << ScreenId::Form6 << u"List1"_s << ScreenId::Form3;
    QTest::newRow("Form3 to Form4")
        << Look::ChaseSlow << ScreenId::Form3 << u"Command1"_s << ScreenId::Form4;
    QTest::newRow("Form4 to Form1")
        << Look::Victory << ScreenId::Form4 << u"Command1"_s << ScreenId::Form1;
}

void PassagesTest::everyPassageShowsAScreenWholeAtEveryMoment() {
    QFETCH(Look, look);
    QFETCH(ScreenId, from);
    QFETCH(QString, control);
    QFETCH(ScreenId, next);
    XRecorder recorder;
    QVERIFY2(recorder.valid(), "the X server has no Damage extension");
    WindowWatch watch(recorder);
    qApp->installEventFilter(&watch);
    TestGame t;
    t.start();
    Journey journey(t);
    QVERIFY2(journey.reach(look), qPrintable(journey.error()));
    if (look == Look::ChaseSlow) {
        journey.letGo();
        ChaseView(t).jumpTimer()->setOn(false); // the licence stays where the click goes
    }
    const QStringList before = [&t] {
        QStringList open;
        for (ScreenId id : t.shell().openScreens())
            open << screenName(id);
        return open;
    }();
    // Every screen the journey passed through gone, those open framed, whole and in place.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.showsWholeOnly(before), 5000);
    for (ScreenId id : t.shell().openScreens())
        QTRY_VERIFY(frameOnRoot(t.screen(id)).has_value());
    settle();

    const QPointer<ScreenWindow> leaving = t.screen(from);
    const bool opensOver = next == ScreenId::Form7;
    const bool returns = from == ScreenId::Form7;
    QWidget *target = t.control<QWidget>(from, control);
    const std::size_t passage = recorder.size();
    click(actionPointOnRoot(target));
    if (opensOver)
        QTRY_VERIFY_WITH_TIMEOUT(t.shell().isOpen(next), 5000);
    else
        QTRY_VERIFY_WITH_TIMEOUT(leaving.isNull(), 5000); // closed, hidden and deleted
    ScreenWindow *front = t.screen(next);
    QVERIFY(front != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(isActive(front), 5000);
    QTRY_COMPARE(inputFocus(), id(front));
    settle();

    const QStringList faults =
        recorder.faults(passage, returns ? QStringList{} : QStringList{screenName(next)});
    if (!faults.isEmpty()) // QTest cuts a long message short
        qInfo().noquote() << u"The passage as the X server told it:\n"_s +
                                 recorder.account(passage).join(u'\n');
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QStringList after{screenName(next)};
    if (opensOver)
        after.prepend(screenName(from));
    QTRY_VERIFY(recorder.showsWholeOnly(after));
    qApp->removeEventFilter(&watch);
}

QTEST_MAIN(PassagesTest)
#include "tst_passages.moc"

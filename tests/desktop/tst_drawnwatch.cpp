// On a bare X server, where the test stacks and frames the windows itself as a window manager
// would: a window waiting to leave until the one taking its place is drawn (drawnwatch.h) waits
// until the X server shows that one, in front of it, and Qt has drawn it there. Qt paints a
// window as soon as it is mapped, also inside a frame not yet mapped or below the window it is
// to replace; those pixels fall on nothing. The X server's own account (xrecorder.h) must show
// one of the two windows whole at every moment.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawnwatch.h"
#include "xdesktop.h"
#include "xrecorder.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace xdesktop;

// Where the window stands until the test lets it be seen.
enum class Hidden { BelowTheOther, InAnUnmappedFrame };

// A plain window of one colour that counts its paints.
class Painted : public QWidget {
public:
    explicit Painted(QColor colour) {
        QPalette palette;
        palette.setColor(QPalette::Window, colour);
        setPalette(palette);
        setAutoFillBackground(true);
        setGeometry(100, 100, 300, 200);
    }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override {
        ++paints;
        QWidget::paintEvent(event);
    }
};

void stack(xcb_window_t window, std::uint32_t mode) {
    xcb_configure_window(connection(), window, XCB_CONFIG_WINDOW_STACK_MODE, &mode);
    xcb_flush(connection());
}

} // namespace

Q_DECLARE_METATYPE(Hidden)

class DrawnWatchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void leavesOnlyOnceTheNextStandsInFrontDrawn_data();
    void leavesOnlyOnceTheNextStandsInFrontDrawn();
};

void DrawnWatchTest::initTestCase() {
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X server: run under tests/desktop/on-xvfb.sh with QT_QPA_PLATFORM=xcb");
    if (!xdesktop::property(rootWindow(), "_NET_SUPPORTING_WM_CHECK").empty())
        QSKIP("needs a bare X server: the test stacks the windows itself");
}

void DrawnWatchTest::leavesOnlyOnceTheNextStandsInFrontDrawn_data() {
    QTest::addColumn<Hidden>("hidden");
    QTest::newRow("mapped below the window it replaces, then raised") << Hidden::BelowTheOther;
    QTest::newRow("mapped inside a frame, then the frame mapped") << Hidden::InAnUnmappedFrame;
}

void DrawnWatchTest::leavesOnlyOnceTheNextStandsInFrontDrawn() {
    QFETCH(Hidden, hidden);
    XRecorder recorder;
    QVERIFY2(recorder.valid(), "the X server has no Damage extension");
    Painted leaving(Qt::darkBlue);
    recorder.watch(id(&leaving), u"leaving"_s, leaving.size());
    leaving.show();
    QTRY_VERIFY(recorder.showsWholeOnly({u"leaving"_s}));

    Painted next(Qt::darkRed);
    const xcb_window_t nextId = id(&next);
    recorder.watch(nextId, u"next"_s, next.size());
    xcb_window_t frame = XCB_NONE;
    if (hidden == Hidden::BelowTheOther) {
        stack(nextId, XCB_STACK_MODE_BELOW);
    } else {
        frame = xcb_generate_id(connection());
        xcb_create_window(connection(), XCB_COPY_FROM_PARENT, frame, rootWindow(), 100, 100, 300,
                          200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_reparent_window(connection(), nextId, frame, 0, 0);
        xcb_flush(connection());
    }
    const std::size_t passage = recorder.size();
    next.show();
    bool drawn = false;
    QObject owner;
    whenDrawn(
        &next, &owner,
        [&] {
            drawn = true;
            leaving.hide();
        },
        &leaving);
    // Qt has painted it where it is not seen; a while later it still waits.
    QTRY_VERIFY(next.paints > 0);
    QTest::qWait(100);
    QVERIFY2(!drawn, "the window left while the next was not seen");

    if (hidden == Hidden::BelowTheOther) {
        stack(nextId, XCB_STACK_MODE_ABOVE);
    } else {
        xcb_map_window(connection(), frame);
        xcb_flush(connection());
    }
    QTRY_VERIFY(drawn);
    QTRY_VERIFY(recorder.showsWholeOnly({u"next"_s}));
    const QStringList faults = recorder.faults(passage, {u"next"_s});
    if (!faults.isEmpty())
        qInfo().noquote() << u"As the X server told it:\n"_s +
                                 recorder.account(passage).join(u'\n');
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    if (frame != XCB_NONE) {
        next.hide();
        xcb_reparent_window(connection(), nextId, rootWindow(), 0, 0);
        xcb_destroy_window(connection(), frame);
        xcb_flush(connection());
    }
}

QTEST_MAIN(DrawnWatchTest)
#include "tst_drawnwatch.moc"

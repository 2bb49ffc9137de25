// A fixed window keeps its own frame on Qt's offscreen platform, which frames windows itself:
// a frame moved, maximised or made full screen is taken back to its size and place, and once it
// stands there the count of returns undone starts again from nothing, however often it is
// moved; a frame larger than the screen stays where it is moved.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixedwindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the window manager does to the frame.
enum class Undoing { Move, Maximise, FullScreen };

void undo(FixedWindow &window, Undoing way, int round) {
    switch (way) {
    case Undoing::Move:
        // Straight to the window system, as a window manager moves a frame.
        window.windowHandle()->setFramePosition(window.pos() + QPoint(40 + round, 30));
        break;
    case Undoing::Maximise:
        window.windowHandle()->setWindowStates(Qt::WindowMaximized);
        break;
    case Undoing::FullScreen:
        window.windowHandle()->setWindowStates(Qt::WindowFullScreen);
        break;
    }
}

QString describe(const FixedWindow &window) {
    return u"frame at %1,%2, client %3x%4, state %5, returns undone %6"_s.arg(window.pos().x())
        .arg(window.pos().y())
        .arg(window.width())
        .arg(window.height())
        .arg(int(window.windowState()))
        .arg(window.failedReturns());
}

// Counts the changes of place, size and state that reach the window.
class FrameChanges : public QObject {
public:
    explicit FrameChanges(QWidget *window) { window->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            ++m_count;
            break;
        default:
            break;
        }
        return false;
    }

private:
    int m_count = 0;
};

} // namespace

Q_DECLARE_METATYPE(Undoing)

class FrameKeeperTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void frameTakenBackAgainAndAgain_data();
    void frameTakenBackAgainAndAgain();
    void frameLargerThanTheScreenStaysWhereItIsMoved();
};

void FrameKeeperTest::initTestCase() {
    if (QGuiApplication::platformName() != u"offscreen"_s)
        QSKIP("drives Qt's offscreen platform, which frames windows itself");
}

void FrameKeeperTest::frameTakenBackAgainAndAgain_data() {
    QTest::addColumn<Undoing>("way");
    QTest::newRow("moved") << Undoing::Move;
    QTest::newRow("maximised") << Undoing::Maximise;
    QTest::newRow("made full screen") << Undoing::FullScreen;
}

// More times than the window gives a window manager that undoes every return: each time the
// frame is back in its place, nothing is held against the next time.
void FrameKeeperTest::frameTakenBackAgainAndAgain() {
    QFETCH(Undoing, way);
    FixedWindow window(u"a fixed window"_s, QSize(300, 200), false, QIcon());
    window.applyPlatformFrame();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Placed again once its frame is known.
    QTRY_VERIFY(!window.windowHandle()->frameMargins().isNull());
    const QRect area = window.screen()->availableGeometry();
    const QSize frame = window.frameGeometry().size();
    const QPoint own(area.x() + (area.width() - frame.width()) / 2,
                     area.y() + (area.height() - frame.height()) / 2);
    QTRY_COMPARE(window.pos(), own);
    QCOMPARE(window.failedReturns(), 0);
    const FrameChanges changes(&window);
    for (int round = 0; round < 8; ++round) {
        const int before = changes.count();
        undo(window, way, round);
        // The window has seen it (and may have taken it back already).
        QTRY_VERIFY2(changes.count() > before, qPrintable(describe(window)));
        QTRY_VERIFY2(window.pos() == own && window.size() == QSize(300, 200) &&
                         window.windowState() == Qt::WindowNoState && window.failedReturns() == 0,
                     qPrintable(u"round %1: "_s.arg(round) + describe(window)));
    }
}

// A frame larger than the screen's available area goes with its top-left corner into the
// area's, stays wherever it is moved, and still keeps its size.
void FrameKeeperTest::frameLargerThanTheScreenStaysWhereItIsMoved() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize large = area.size() + QSize(100, 50);
    FixedWindow window(u"a large window"_s, large, false, QIcon());
    window.applyPlatformFrame();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!window.windowHandle()->frameMargins().isNull());
    QTRY_COMPARE(window.pos(), area.topLeft());
    for (int round = 0; round < 8; ++round) {
        const QPoint moved = area.topLeft() - QPoint(10 * (round + 1), 5 * (round + 1));
        window.windowHandle()->setFramePosition(moved);
        QTRY_COMPARE(window.pos(), moved);
        // Longer than a return takes.
        QTest::qWait(300);
        QVERIFY2(window.pos() == moved && window.failedReturns() == 0,
                 qPrintable(describe(window)));
    }
    const QPoint place = window.pos();
    window.windowHandle()->setWindowStates(Qt::WindowMaximized);
    QTRY_VERIFY2(window.windowState() == Qt::WindowNoState && window.size() == large &&
                     window.pos() == place && window.failedReturns() == 0,
                 qPrintable(describe(window)));
}

QTEST_MAIN(FrameKeeperTest)
#include "tst_framekeeper.moc"

// On a real X server: what each screen's window tells the window manager (the Motif hints and a
// fixed size, read back with xprop), and how it answers a close request from the desktop.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"
#include "pushbutton.h"
#include "screenviews.h"
#include "testgame.h"
#include "twips.h"
#include "xdesktop.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(ScreenId)

namespace {

// The Motif bits the frame writes: functions (close = 0x20) and decorations (border 0x02,
// title 0x08, window menu 0x10).
constexpr unsigned motifFlags = 0x3;
constexpr unsigned closeFunction = 0x20;
constexpr unsigned fixedDecorations = 0x2 | 0x8;
constexpr unsigned windowMenu = 0x10;

// A plain window that notes its close request: requests arrive in the order they were sent, so
// once it has seen its own, every request sent before it has been handled.
class Marker : public QWidget {
public:
    bool closeRequested = false;

protected:
    void closeEvent(QCloseEvent *event) override {
        closeRequested = true;
        event->ignore();
    }
};

} // namespace

class X11FrameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void screenTellsTheWindowManagerItsFixedFrame_data();
    void screenTellsTheWindowManagerItsFixedFrame();
    void closeRequestFromTheDesktopClosesOnlyAScreenWithACloseBox_data();
    void closeRequestFromTheDesktopClosesOnlyAScreenWithACloseBox();

private:
    QString xprop(const QWidget *window, const QStringList &properties);
    QString m_xprop;
};

void X11FrameTest::initTestCase() {
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X server: run under xvfb-run with QT_QPA_PLATFORM=xcb");
    m_xprop = QStandardPaths::findExecutable(u"xprop"_s);
    if (m_xprop.isEmpty())
        QSKIP("xprop (package x11-utils) is not installed");
    installGameFonts();
}

QString X11FrameTest::xprop(const QWidget *window, const QStringList &properties) {
    QProcess process;
    process.start(m_xprop, QStringList{u"-id"_s, QString::number(window->winId())} + properties);
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

void X11FrameTest::screenTellsTheWindowManagerItsFixedFrame_data() {
    QTest::addColumn<ScreenId>("screen");
    for (ScreenId id : allScreens)
        QTest::newRow(qPrintable(screenName(id))) << id;
}

// No move, resize, minimise or maximise; close and the window menu only with a close box; the
// smallest and the largest size are the client area; the screen's name is its window role.
void X11FrameTest::screenTellsTheWindowManagerItsFixedFrame() {
    QFETCH(ScreenId, screen);
    TestGame t;
    t.shell().openScreen(screen);
    ScreenWindow *window = t.screen(screen);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const bool closeBox = screenFrame(screen).closeBox;

    const QString hints =
        xprop(window, {u"_MOTIF_WM_HINTS"_s, u"WM_NORMAL_HINTS"_s, u"WM_WINDOW_ROLE"_s});
    const QRegularExpressionMatch motif =
        QRegularExpression(u"_MOTIF_WM_HINTS\\(_MOTIF_WM_HINTS\\) = (\\w+), (\\w+), (\\w+)"_s)
            .match(hints);
    QVERIFY2(motif.hasMatch(), qPrintable(hints));
    QCOMPARE(motif.captured(1).toUInt(nullptr, 0), motifFlags);
    QCOMPARE(motif.captured(2).toUInt(nullptr, 0), closeBox ? closeFunction : 0u);
    QCOMPARE(motif.captured(3).toUInt(nullptr, 0), fixedDecorations | (closeBox ? windowMenu : 0u));

    const QSize client =
        twips::size(screenFrame(screen).widthTwips, screenFrame(screen).heightTwips);
    const QString size = u"%1 by %2"_s.arg(client.width()).arg(client.height());
    QVERIFY2(hints.contains(u"program specified minimum size: "_s + size), qPrintable(hints));
    QVERIFY2(hints.contains(u"program specified maximum size: "_s + size), qPrintable(hints));
    QVERIFY2(hints.contains(u"WM_WINDOW_ROLE(STRING) = \"%1\""_s.arg(screenName(screen))),
             qPrintable(hints));
}

void X11FrameTest::closeRequestFromTheDesktopClosesOnlyAScreenWithACloseBox_data() {
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<bool>("underRatings");
    QTest::addColumn<bool>("closes");
    for (ScreenId id : allScreens)
        QTest::newRow(qPrintable(screenName(id))) << id << false << screenFrame(id).closeBox;
    QTest::newRow("Form1 under Form7") << ScreenId::Form1 << true << false;
}

void X11FrameTest::closeRequestFromTheDesktopClosesOnlyAScreenWithACloseBox() {
    QFETCH(ScreenId, screen);
    QFETCH(bool, underRatings);
    QFETCH(bool, closes);
    TestGame t;
    t.shell().openScreen(screen);
    if (underRatings)
        leftClick(DeskView(t).ratings());
    ScreenWindow *window = t.screen(screen);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    Marker marker;
    marker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&marker));

    xdesktop::requestClose(xdesktop::id(window));
    xdesktop::requestClose(xdesktop::id(&marker));
    QTRY_VERIFY(marker.closeRequested);
    QCOMPARE(t.shell().isOpen(screen), !closes);
    // The screen closed by its close box was the only one open: the program ends with it.
    QCOMPARE(t.programEnds(), closes ? 1 : 0);
}

QTEST_MAIN(X11FrameTest)
#include "tst_x11frame.moc"

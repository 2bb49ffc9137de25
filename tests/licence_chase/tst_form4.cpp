// The win screen on real widgets: its texts, the new game, and every way out of the program.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"
#include "layoutcheck.h"
#include "screenviews.h"
#include "testgame.h"

#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The layout row and the fit check both take their text from here, so the two cannot drift apart.
// The spacing belongs to the text: a blank before some punctuation marks, and two blanks in "вам
// отстегнуть".
const QString victoryText =
    u"Надо же ! В справедливой и бескомпромиссной борьбе Вы не только честно одолели "
    u"многочисленных соперников и таки выиграли лицензию на собственную частоту, но и многому "
    u"научили начальство ! Правда, лицензия пока - временная, враг не дремлет, свобода слова "
    u"по-прежнему сдавленно хрипит под железной пятой дамоклова меча бубенцовизма, да и "
    u"начальство - народ злопамятный ... но зато теперь Вы можете пригласить всех, кому ещё не "
    u"задолжали, на чашечку кофе - и обсудить с ними главный вопрос : сколько они хотели бы "
    u"вам  отстегнуть, дабы остаться в истории с репутацией поборников, а не погромщиков ? "
    u"Нажмите кнопочку \"Эфир!\", если хотите поиграть ещё, или \"Выход\", если играть "
    u"надоело !"_s;

// Form4 opened directly, as the licence chase opens it once the licence is caught.
struct Win {
    // Members are built in declaration order and before the constructor body: view needs game to
    // exist, and Form4 opens last. Controls may therefore be asked of view only once construction
    // is over, as the tests do.
    TestGame game;
    WinView view{game};

    Win() { game.shell().openScreen(ScreenId::Form4); }
};

void pressKey(Qt::Key key) {
    // With no target widget, QTest sends the key to the widget that has the focus, so the tests
    // exercise real focus handling. The cast picks the QWidget overload; a bare nullptr would
    // match the QWindow one as well.
    QTest::keyClick(static_cast<QWidget *>(nullptr), key);
}

} // namespace

class Form4Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithItsLayout_data();
    void opensWithItsLayout();
    void theVictoryTextIsCentredWrappedAndOlive();
    void exitHoldsTheFocusAtTheOpeningAndTabGoesOnToOnAir();
    void everyWayOutEndsTheProgram_data();
    void everyWayOutEndsTheProgram();
    void onAirOpensTheStartScreenBeforeClosingTheWinScreen();
};

void Form4Test::opensWithItsLayout_data() {
    addLayoutRows({
        {u"Label1"_s, victoryText, QString(), u"Verdana"_s, 19, false,
         twips::rect({375, 120, 9330, 4575})},
        {u"Command1"_s, u"Эфир !"_s, u"К началу игры"_s, u"Arial"_s, 19, true,
         twips::rect({2393, 4920, 2055, 615})},
        {u"Command2"_s, u"Выход"_s, u"Закрыть"_s, u"Arial"_s, 19, true,
         twips::rect({5633, 4920, 2055, 615})},
    });
}

void Form4Test::opensWithItsLayout() {
    verifyLayoutOf(ScreenId::Form4, {twips::size(10080, 5880), commonCaption()});
}

void Form4Test::theVictoryTextIsCentredWrappedAndOlive() {
    Win win;
    QVERIFY(win.view.text()->wordWrap());
    QVERIFY(win.view.text()->alignment() & Qt::AlignHCenter);
    QCOMPARE(win.view.text()->palette().color(QPalette::WindowText), QColor(64, 64, 0));
    verifyTextFits(win.view.text(), victoryText);
}

void Form4Test::exitHoldsTheFocusAtTheOpeningAndTabGoesOnToOnAir() {
    Win win;
    // The application has no focus widget until a window is active, so the checks below would fail
    // without this wait.
    QVERIFY(QTest::qWaitForWindowActive(win.view.window()));
    QCOMPARE(QApplication::focusWidget(), win.view.exit());
    pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), win.view.onAir());
    // Two Tabs lead back to the start, so these two buttons are the whole Tab cycle.
    pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), win.view.exit());
    QCOMPARE(win.game.programEnds(), 0);
}

void Form4Test::everyWayOutEndsTheProgram_data() {
    QTest::addColumn<QString>("way");
    // No click and no focus change comes first: this row works only because the exit button
    // already holds the focus.
    QTest::newRow("space right after the opening") << u"space"_s;
    QTest::newRow("a click on Выход") << u"click"_s;
    QTest::newRow("the close box") << u"close box"_s;
}

void Form4Test::everyWayOutEndsTheProgram() {
    QFETCH(QString, way);
    Win win;
    QVERIFY(QTest::qWaitForWindowActive(win.view.window()));
    if (way == u"space")
        pressKey(Qt::Key_Space);
    else if (way == u"click")
        leftClick(win.view.exit());
    else
        win.view.window()->close();

    // Exactly one end is expected: closing the last screen must not be counted a second time.
    QCOMPARE(win.game.programEnds(), 1);
    QVERIFY(win.game.shell().hasEnded());
    QVERIFY(win.game.shell().openScreens().empty());
}

void Form4Test::onAirOpensTheStartScreenBeforeClosingTheWinScreen() {
    Win win;
    leftClick(win.view.onAir());
    QVERIFY(win.game.shell().isOpen(ScreenId::Form1));
    QVERIFY(!win.game.shell().isOpen(ScreenId::Form4));
    // Had the win screen closed first, the program would have ended with no screen left.
    QCOMPARE(win.game.programEnds(), 0);
    QVERIFY(!win.game.shell().hasEnded());
}

// Expands to a main() that creates the application and runs the test slots. The class is declared
// in a .cpp file, so its moc output has to be included below for Q_OBJECT to link.
QTEST_MAIN(Form4Test)
#include "tst_form4.moc"

// The licence chase on real widgets: speeds, jumps, the catch by a left release, focus and taunt.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"
#include "gametexts.h"
#include "licence_chase/chaserules.h"
#include "screenviews.h"
#include "testgame.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A point of the bare background: right of every licence cell, above the question.
const QPoint backgroundPoint{662, 310};

// Turns a cell from the rules, which count in twips, into the pixel position a widget reports.
// Expected positions go through the same conversion as the form's own geometry, so rounding cannot
// make them differ.
QPoint twipsPos(licence_chase::Cell cell) {
    return twips::point(cell.left, cell.top);
}

// Form3 opened directly, as the investor hunt opens it.
struct Chase {
    // Must stay declared before the view, which is built from it: members are constructed in this
    // order and destroyed in reverse.
    TestGame game;
    ChaseView view{game};

    // No draw is scripted here, since opening the screen takes none.
    Chase() { game.shell().openScreen(ScreenId::Form3); }

    // Options count from 1 to 3, as in the controls' names, while the tables of intervals and
    // taunts count from 0.
    void choose(int k) const { leftClick(view.option(k)); }
    // An answer has to come first: "Старт !" without one starts nothing.
    void startChase(int k) const {
        choose(k);
        leftClick(view.start());
    }
    // One tick whose draw picks cell n.
    void tickAt(int n) {
        // The draw must be scripted before the tick that uses it. The tick is called by hand, so a
        // test decides when the licence jumps and need not wait out the interval.
        game.random().script({pickValue(n, licence_chase::cellCount)});
        view.jumpTimer()->tick();
    }
    // QApplication::focusWidget() names a widget only while its window is active, so the tests
    // that look at the focus call this first and stop if it fails.
    bool activate() const { return QTest::qWaitForWindowActive(view.window()); }
    // A running chase means four things at once: the form is open, the timer runs, and the licence
    // is shown and enabled. The open form is asked first, so after a catch the answer is false
    // without a look at the controls.
    bool isChasing() {
        return game.shell().isOpen(ScreenId::Form3) && view.jumpTimer()->isOn() &&
               !view.licence()->isHidden() && view.licence()->isEnabled();
    }
};

// Keys go where the player's keys go: to the widget that has the focus.
void pressKey(Qt::Key key) {
    // The cast picks the overload for widgets, as a bare nullptr would fit the one for windows
    // too. Given no widget, Qt Test sends the key to the focus widget, so the form's window has to
    // be active.
    QTest::keyClick(static_cast<QWidget *>(nullptr), key);
}

} // namespace

// Drives the chase through real mouse and key events, with draws scripted and ticks made by hand.
// Each test builds its own Chase, so no timer, focus or log passes from one to the next. The usual
// path is an answer, a start and one tick to a known cell, and then the event under test. Outcomes
// are read from the widgets, from which screens are open and from the log of the random source,
// where a catch leaves a seed.
class Form3Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theScreenOpensWaitingForAnAnswer();
    void theQuestionReadsWholeOnItsOneLine();
    void controlsFollowTheTabOrderAndTheLicenceLiesOverTheTaunt();
    void anOptionSetsTheIntervalAndTheTauntWithoutStartingOrStopping_data();
    void anOptionSetsTheIntervalAndTheTauntWithoutStartingOrStopping();
    void pressingTheDownOptionAgainKeepsItDown();
    void startWithoutAnAnswerLeavesTheLicenceHiddenAndNoTaunt();
    void startShowsTheLicenceWhereItStandsAndStartingAgainChangesNothing();
    void eachTickMovesTheLicenceThenTheTauntToTheCellOfOneDraw_data();
    void eachTickMovesTheLicenceThenTheTauntToTheCellOfOneDraw();
    void theSameDrawTwiceLeavesTheLicenceWhereItIs();
    void onlyALeftReleaseOfAPressOnTheLicenceCatchesIt_data();
    void onlyALeftReleaseOfAPressOnTheLicenceCatchesIt();
    void anyPressOnTheLicenceHandsTheFocusOnAlsoFromStartItself_data();
    void anyPressOnTheLicenceHandsTheFocusOnAlsoFromStartItself();
    void aPressOnTheLicenceHandsTheFocusToStartBeforeTheCatch();
    void keysNeverLeaveTheFocusOnTheLicence_data();
    void keysNeverLeaveTheFocusOnTheLicence();
    void spaceAndEnterOnTheLicenceNeverCatchIt_data();
    void spaceAndEnterOnTheLicenceNeverCatchIt();
    void aBackgroundPressShowsTheTauntUntilItsRelease_data();
    void aBackgroundPressShowsTheTauntUntilItsRelease();
    void aPressOnALabelOrAButtonShowsNoTaunt_data();
    void aPressOnALabelOrAButtonShowsNoTaunt();
};

void Form3Test::theScreenOpensWaitingForAnAnswer() {
    Chase chase;
    QCOMPARE(chase.view.window()->windowTitle(),
             u"\"Пультократ\" - программа для тех, кто знает толк в телевидении !"_s);
    QCOMPARE(chase.view.question()->text(),
             u"Выберите близкий Вашему сердцу ответ на вопрос ' Who is mister Bubentsov ? ' и "
             u"ловите лицензию на вещание !"_s);
    QCOMPARE(chase.view.option(1)->text(), u"Бубенцов - Наш Президент !!!"_s);
    QCOMPARE(chase.view.option(2)->text(), u"Кто, кто ... а что поделаешь ?"_s);
    QCOMPARE(chase.view.option(3)->text(), u"Крошка Цахес, aka Ошибка 2000"_s);
    QCOMPARE(chase.view.start()->text(), u"Старт !"_s);
    QCOMPARE(chase.view.licence()->text(), u"ЛИЦЕНЗИЯ"_s);

    // Before any answer the timer is off but already has an interval of its own, 350, which the
    // first answer replaces.
    QVERIFY(!chase.view.jumpTimer()->isOn());
    QCOMPARE(chase.view.jumpTimer()->interval(), 350);
    // isHidden() asks for the widget's own flag. isVisible() would also depend on the window
    // around it.
    QVERIFY(chase.view.licence()->isHidden());
    QVERIFY(!chase.view.licence()->isEnabled());
    // This is the cell of n = 0, so a chase begins there even before the first jump.
    QCOMPARE(chase.view.licence()->geometry(), twips::rect({200, 200, 1335, 495}));
    QVERIFY(chase.view.taunt()->isHidden());
    QVERIFY(chase.view.taunt()->text().isEmpty());
    // The taunt opens at 240, 240, which is none of its cells. The first tick brings it onto the
    // grid.
    QCOMPARE(chase.view.taunt()->geometry(), twips::rect({240, 240, 4095, 1215}));
    for (int k = 1; k <= 3; ++k)
        QVERIFY(!chase.view.option(k)->isChecked());
    // Opening the form neither draws nor seeds, so the scripted values of a test begin with its
    // first tick.
    QCOMPARE(chase.game.random().draws(), 0);
    QCOMPARE(chase.game.random().seeds(), 0);

    // The taunt in red on the control colour, the question opaque too, both on a background of
    // another grey.
    const QPalette taunt = chase.view.taunt()->palette();
    QCOMPARE(taunt.color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(chase.view.taunt()->autoFillBackground());
    QVERIFY(chase.view.question()->autoFillBackground());
    QCOMPARE(taunt.color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    QCOMPARE(chase.view.window()->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Midlight));
}

void Form3Test::theQuestionReadsWholeOnItsOneLine() {
    Chase chase;
    const Label *question = chase.view.question();
    QVERIFY(!question->wordWrap());
    // At 96 dots per inch 9.75 points are 9.75 * 96 / 72 = 13 pixels.
    QCOMPARE(question->font().pixelSize(), 13); // Arial 9.75
    QCOMPARE(designFamilyOf(question), u"Arial"_s);
    // The label does not wrap, so a text wider than the contents would be cut off. The advance is
    // taken in fractions of a pixel, so that rounding cannot hide a small excess.
    QVERIFY(QFontMetricsF(question->font()).horizontalAdvance(question->text()) <=
            question->contentsRect().width());
}

void Form3Test::controlsFollowTheTabOrderAndTheLicenceLiesOverTheTaunt() {
    Chase chase;
    // Among the controls that take the focus; the two labels never do.
    QVERIFY(chase.view.question()->focusPolicy() == Qt::NoFocus);
    QVERIFY(chase.view.taunt()->focusPolicy() == Qt::NoFocus);
    const QList<QWidget *> order = {chase.view.option(1), chase.view.option(2),
                                    chase.view.option(3), chase.view.start(), chase.view.licence()};
    // The focus chain is a ring, so a walk that starts from the last control comes to the first
    // one next. It has to happen before any tick, because a jump takes the licence out of the tab
    // order.
    QWidget *widget = chase.view.licence();
    for (QWidget *expected : order) {
        // Step first, then test: the widget in hand is itself a tab stop and would otherwise be
        // found again. The chain also holds widgets that take no focus, such as the labels, and
        // those are passed over.
        do
            widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus));
        QCOMPARE(widget, expected);
    }

    // n = 0 puts both at 200,200; where they overlap, the licence is the one seen and pressed.
    chase.startChase(1);
    chase.tickAt(0);
    // The taunt has to be on show for this check, because childAt() passes over hidden widgets and
    // would find the licence whatever the stacking order.
    QTest::mousePress(chase.view.window(), Qt::LeftButton, {}, backgroundPoint);
    QVERIFY(!chase.view.taunt()->isHidden());
    QVERIFY(chase.view.taunt()->geometry().intersects(chase.view.licence()->geometry()));
    // The licence's centre lies well inside the larger taunt when both start at the same corner.
    const QPoint overlap = chase.view.licence()->geometry().center();
    QCOMPARE(chase.view.window()->childAt(overlap), chase.view.licence());
    QTest::mouseRelease(chase.view.window(), Qt::LeftButton, {}, backgroundPoint);
}

// Six rows: each option once while waiting and once during a chase.
void Form3Test::anOptionSetsTheIntervalAndTheTauntWithoutStartingOrStopping_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("chasing");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("taunt");
    for (bool chasing : {false, true})
        for (int option = 1; option <= 3; ++option)
            QTest::addRow("Option%d %s", option,
                          chasing ? "in the middle of the chase" : "while waiting")
                << option << chasing << gametexts::chaseIntervals[option - 1]
                << gametexts::taunts[option - 1];
}

void Form3Test::anOptionSetsTheIntervalAndTheTauntWithoutStartingOrStopping() {
    QFETCH(int, option);
    QFETCH(bool, chasing);
    QFETCH(int, interval);
    QFETCH(QString, taunt);
    Chase chase;
    if (chasing) {
        // The chase starts with another answer than the one under test, so the interval and the
        // taunt really have to change. Option 3 follows 1, the other two follow 3.
        chase.startChase(option == 3 ? 1 : 3);
        // Cell 10 is at 1240, 870, away from the opening place. An option that put the licence
        // back to its start would be noticed.
        chase.tickAt(10);
    }
    const QPoint licenceBefore = chase.view.licence()->pos();

    chase.choose(option);

    QCOMPARE(chase.view.jumpTimer()->interval(), interval);
    QCOMPARE(chase.view.taunt()->text(), taunt);
    QCOMPARE(chase.isChasing(), chasing);
    // When no chase is expected, isChasing() is false as soon as one of its parts is. The timer
    // and the licence are therefore checked separately too.
    QCOMPARE(chase.view.jumpTimer()->isOn(), chasing);
    QCOMPARE(chase.view.licence()->isHidden(), !chasing);
    QCOMPARE(chase.view.licence()->pos(), licenceBefore);
    // Choosing only sets the text. It takes a press on the background during a chase to show it.
    QVERIFY(chase.view.taunt()->isHidden());
    for (int k = 1; k <= 3; ++k)
        QCOMPARE(chase.view.option(k)->isChecked(), k == option);
}

// The second click must not work as a toggle: the option stays down, the others stay up and its
// interval of 400 stays.
void Form3Test::pressingTheDownOptionAgainKeepsItDown() {
    Chase chase;
    chase.choose(2);
    chase.choose(2);
    QVERIFY(chase.view.option(2)->isChecked());
    QVERIFY(!chase.view.option(1)->isChecked());
    QVERIFY(!chase.view.option(3)->isChecked());
    QCOMPARE(chase.view.jumpTimer()->interval(), 400);
}

// Two halves of the start condition, one after the other: a start without an answer, then an
// answer without a new start. In the second half the taunt already has its text, so it stays
// hidden because no chase is running, not because there is nothing to say.
void Form3Test::startWithoutAnAnswerLeavesTheLicenceHiddenAndNoTaunt() {
    Chase chase;
    leftClick(chase.view.start());
    QVERIFY(!chase.view.jumpTimer()->isOn());
    QVERIFY(chase.view.licence()->isHidden());
    QVERIFY(!chase.view.licence()->isEnabled());

    QTest::mousePress(chase.view.window(), Qt::LeftButton, {}, backgroundPoint);
    QVERIFY(chase.view.taunt()->isHidden());
    QTest::mouseRelease(chase.view.window(), Qt::LeftButton, {}, backgroundPoint);

    // An answer alone starts nothing either.
    chase.choose(1);
    QTest::mousePress(chase.view.window(), Qt::RightButton, {}, backgroundPoint);
    QVERIFY(chase.view.taunt()->isHidden());
    QTest::mouseRelease(chase.view.window(), Qt::RightButton, {}, backgroundPoint);
    QVERIFY(!chase.view.jumpTimer()->isOn());
    QCOMPARE(chase.game.random().draws(), 0);
}

void Form3Test::startShowsTheLicenceWhereItStandsAndStartingAgainChangesNothing() {
    Chase chase;
    chase.startChase(2);
    QVERIFY(chase.isChasing());
    QCOMPARE(chase.view.jumpTimer()->interval(), 400);
    QCOMPARE(chase.view.licence()->pos(), twips::point(200, 200));
    QCOMPARE(chase.game.random().draws(), 0); // the first jump comes one interval later

    // Cell 30 is at 3320, 2880. The second click on "Старт !" must leave it there and take no
    // draw, so the count stays at the one from this tick.
    chase.tickAt(30);
    leftClick(chase.view.start());
    QVERIFY(chase.isChasing());
    QCOMPARE(chase.view.licence()->pos(), twipsPos(licence_chase::licenceCell(30)));
    QCOMPARE(chase.game.random().draws(), 1);
}

// The numbers are written out instead of taken from the rules, so the widgets are checked against
// fixed places. For n = 23 the licence is in column 5 and row 3, the taunt in column 3 and row 11,
// which gives 200 + 11 * 130 = 1630.
void Form3Test::eachTickMovesTheLicenceThenTheTauntToTheCellOfOneDraw_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("licenceLeft");
    QTest::addColumn<int>("licenceTop");
    QTest::addColumn<int>("tauntLeft");
    QTest::addColumn<int>("tauntTop");
    QTest::newRow("n = 0") << 0 << 200 << 200 << 200 << 200;
    QTest::newRow("n = 48") << 48 << 3320 << 4220 << 3500 << 3320;
    QTest::newRow("n = 23") << 23 << 5400 << 2210 << 3500 << 1630;
}

void Form3Test::eachTickMovesTheLicenceThenTheTauntToTheCellOfOneDraw() {
    QFETCH(int, n);
    QFETCH(int, licenceLeft);
    QFETCH(int, licenceTop);
    QFETCH(int, tauntLeft);
    QFETCH(int, tauntTop);
    Chase chase;
    chase.startChase(3);
    chase.tickAt(47); // start from a cell other than any row's

    chase.tickAt(n);

    // Two ticks and two draws: the licence and the taunt share one number. A draw for each would
    // make four.
    QCOMPARE(chase.game.random().draws(), 2);
    QCOMPARE(chase.game.random().underruns(), 0);
    QCOMPARE(chase.view.licence()->pos(), twips::point(licenceLeft, licenceTop));
    QCOMPARE(chase.view.taunt()->pos(), twips::point(tauntLeft, tauntTop)); // hidden, yet it moves
    QVERIFY(chase.view.taunt()->isHidden());
    QVERIFY(!chase.view.licence()->isHidden());
    // Out of the tab order, but a press still reaches it.
    QVERIFY(!(chase.view.licence()->focusPolicy() & Qt::TabFocus));
    // Jumping must not remove the click focus along with the tab stop, because the form hands the
    // focus on when a press brings it to the licence.
    QVERIFY(chase.view.licence()->focusPolicy() & Qt::ClickFocus);
}

// A repeated number is allowed and simply means no visible jump. It is not drawn again: three
// ticks take three draws. The last one goes from cell 17 at 8520, 1540 to cell 18 at 200, 1540,
// which shows that the chase still moves.
void Form3Test::theSameDrawTwiceLeavesTheLicenceWhereItIs() {
    Chase chase;
    chase.startChase(1);
    chase.tickAt(17);
    const QPoint licence = chase.view.licence()->pos();
    const QPoint taunt = chase.view.taunt()->pos();
    chase.tickAt(17);
    QCOMPARE(chase.view.licence()->pos(), licence);
    QCOMPARE(chase.view.taunt()->pos(), taunt);
    chase.tickAt(18);
    QCOMPARE(chase.view.licence()->pos(), twipsPos(licence_chase::licenceCell(18)));
    QCOMPARE(chase.game.random().draws(), 3);
}

// Only the button decides the last column. A left press counts even if the release comes beside
// the licence or after it has jumped away, and modifier keys change nothing. The right and middle
// buttons never catch.
void Form3Test::onlyALeftReleaseOfAPressOnTheLicenceCatchesIt_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("jumpsBeforeRelease");
    QTest::addColumn<bool>("releasedOverIt");
    QTest::addColumn<bool>("catches");
    const Qt::KeyboardModifiers none;
    QTest::newRow("left, released over it") << Qt::LeftButton << none << false << true << true;
    QTest::newRow("left, released beside it") << Qt::LeftButton << none << false << false << true;
    QTest::newRow("left, it jumps away before the release")
        << Qt::LeftButton << none << true << false << true;
    QTest::newRow("left with shift and control")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << false
        << true << true;
    QTest::newRow("right, released over it") << Qt::RightButton << none << false << true << false;
    QTest::newRow("right, it jumps away before the release")
        << Qt::RightButton << none << true << false << false;
    QTest::newRow("middle, released over it") << Qt::MiddleButton << none << false << true << false;
}

void Form3Test::onlyALeftReleaseOfAPressOnTheLicenceCatchesIt() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, jumpsBeforeRelease);
    QFETCH(bool, releasedOverIt);
    QFETCH(bool, catches);
    Chase chase;
    chase.startChase(3);
    chase.tickAt(0);
    // A guarded pointer turns null if the button is destroyed, so the check after the catch can
    // tell whether it outlived the closing of the form.
    QPointer<PushButton> licence = chase.view.licence();
    const QPoint pressPoint = licence->rect().center();
    // The pointer's place is kept in window coordinates, since the button's own coordinates move
    // along with it at a jump.
    const QPoint pointerInWindow = licence->mapTo(chase.view.window(), pressPoint);

    QTest::mousePress(licence, button, modifiers, pressPoint);
    QVERIFY(chase.view.taunt()->isHidden()); // a press on a button is no press on the background
    if (jumpsBeforeRelease)
        chase.tickAt(48);
    // The pointer stays where it was pressed, or leaves the button's rectangle.
    const QPoint releasePoint =
        jumpsBeforeRelease
            ? licence->mapFrom(chase.view.window(), pointerInWindow)
            : (releasedOverIt ? pressPoint : pressPoint + QPoint(0, licence->height()));
    // Checks the row itself: the computed point must be over the button exactly when the row says
    // so.
    QCOMPARE(licence->rect().contains(releasePoint), releasedOverIt);
    // Clears away the draws made so far, so that the log below shows only what the release did.
    chase.game.random().clearLog();
    QTest::mouseRelease(licence, button, modifiers, releasePoint);

    QCOMPARE(chase.game.programEnds(), 0);
    if (catches) {
        QVERIFY(chase.game.shell().isOpen(ScreenId::Form4));
        QVERIFY(!chase.game.shell().isOpen(ScreenId::Form3));
        // The catch seeds the random source once and draws nothing. The next test on the keys
        // relies on the same sign.
        QCOMPARE(chase.game.random().log(), QStringList{u"seed"_s});
        // The button is still there after its form has closed, but disabled, so it can take no
        // second catch.
        QVERIFY(licence);
        QVERIFY(!licence->isEnabled());
    } else {
        QVERIFY(chase.isChasing());
        QVERIFY(!chase.game.shell().isOpen(ScreenId::Form4));
        QVERIFY(chase.game.random().log().isEmpty());
        QVERIFY(chase.view.taunt()->isHidden());
    }
}

void Form3Test::anyPressOnTheLicenceHandsTheFocusOnAlsoFromStartItself_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

// Qt gives the licence the focus on the press, and the form passes it on to "Старт !" at once.
void Form3Test::anyPressOnTheLicenceHandsTheFocusOnAlsoFromStartItself() {
    // The focus already on "Старт !" when the licence is pressed must come back to it.
    QFETCH(Qt::MouseButton, button);
    Chase chase;
    QVERIFY(chase.activate());
    chase.startChase(2);
    chase.tickAt(12);
    // Set directly, because whether a click on a button gives it the focus can depend on the
    // platform.
    chase.view.start()->setFocus();
    QTest::mousePress(chase.view.licence(), button);
    QCOMPARE(QApplication::focusWidget(), chase.view.start());
    QTest::mouseRelease(chase.view.licence(), button);
    // A left release is the catch and closes the form, so the focus is compared afterwards only
    // for the other two buttons.
    if (button != Qt::LeftButton)
        QCOMPARE(QApplication::focusWidget(), chase.view.start());
}

void Form3Test::aPressOnTheLicenceHandsTheFocusToStartBeforeTheCatch() {
    Chase chase;
    QVERIFY(chase.activate());
    chase.startChase(2);
    chase.tickAt(12);
    // The focus starts on a third control, so finding it on "Старт !" afterwards proves that it
    // was moved there.
    chase.view.option(1)->setFocus();
    QSignalSpy reached(chase.view.licence(), &PushButton::focusReceived);

    QTest::mousePress(chase.view.licence(), Qt::LeftButton);
    // The signal shows that the focus really passed through the licence and did not go round it.
    QCOMPARE(reached.count(), 1);
    QCOMPARE(QApplication::focusWidget(), chase.view.start());
    // The press alone catches nothing. The form closes only with the release.
    QVERIFY(chase.game.shell().isOpen(ScreenId::Form3));

    QTest::mouseRelease(chase.view.licence(), Qt::LeftButton);
    QVERIFY(chase.game.shell().isOpen(ScreenId::Form4));
    QVERIFY(!chase.game.shell().isOpen(ScreenId::Form3));
}

// The last column tells two ways apart that both end with the focus elsewhere: the licence
// received it and passed it on, or the key never reached it.
void Form3Test::keysNeverLeaveTheFocusOnTheLicence_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("jumped");
    QTest::addColumn<bool>("reachesTheLicence");
    // Before its first jump the licence is still a tab stop: the keys reach it and it hands
    // the focus on. After a jump it is out of the tab order.
    QTest::newRow("Tab before the first jump") << Qt::Key_Tab << false << true;
    QTest::newRow("Backtab before the first jump") << Qt::Key_Backtab << false << true;
    QTest::newRow("Right before the first jump") << Qt::Key_Right << false << true;
    QTest::newRow("Down before the first jump") << Qt::Key_Down << false << true;
    QTest::newRow("Tab during the chase") << Qt::Key_Tab << true << false;
    QTest::newRow("Backtab during the chase") << Qt::Key_Backtab << true << false;
    QTest::newRow("Right during the chase") << Qt::Key_Right << true << false;
    QTest::newRow("Left during the chase") << Qt::Key_Left << true << false;
    QTest::newRow("Down during the chase") << Qt::Key_Down << true << false;
    QTest::newRow("Up during the chase") << Qt::Key_Up << true << false;
}

void Form3Test::keysNeverLeaveTheFocusOnTheLicence() {
    QFETCH(Qt::Key, key);
    QFETCH(bool, jumped);
    QFETCH(bool, reachesTheLicence);
    Chase chase;
    QVERIFY(chase.activate());
    chase.startChase(1);
    if (jumped)
        chase.tickAt(40);
    // "Старт !" comes right before the licence in the tab order, so before the first jump one Tab
    // is enough to reach it.
    chase.view.start()->setFocus();
    QSignalSpy reached(chase.view.licence(), &PushButton::focusReceived);

    // Twelve presses are more than twice the form's five focus controls, so Tab and Backtab go all
    // the way round.
    for (int press = 0; press < 12; ++press) {
        pressKey(key);
        // With no focus widget at all the next check would pass without proving anything.
        QVERIFY(QApplication::focusWidget() != nullptr);
        QVERIFY(QApplication::focusWidget() != chase.view.licence());
    }
    QCOMPARE(reached.count() > 0, reachesTheLicence);
    QVERIFY(chase.isChasing());
}

void Form3Test::spaceAndEnterOnTheLicenceNeverCatchIt_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("space") << Qt::Key_Space;
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter") << Qt::Key_Enter;
}

// A push button in Qt clicks on Space by itself, so the form has to keep such a click from
// counting as a catch.
void Form3Test::spaceAndEnterOnTheLicenceNeverCatchIt() {
    QFETCH(Qt::Key, key);
    Chase chase;
    chase.startChase(2);
    chase.tickAt(5);
    // Straight to the licence, as if it had kept the focus: still no catch.
    QTest::keyClick(chase.view.licence(), key);
    QVERIFY(chase.isChasing());
    QVERIFY(!chase.game.shell().isOpen(ScreenId::Form4));
    // A catch seeds the random source, so a count of 0 confirms that none took place.
    QCOMPARE(chase.game.random().seeds(), 0);
}

// The background answers to all three buttons, unlike the licence, which only the left one
// catches.
void Form3Test::aBackgroundPressShowsTheTauntUntilItsRelease_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void Form3Test::aBackgroundPressShowsTheTauntUntilItsRelease() {
    QFETCH(Qt::MouseButton, button);
    Chase chase;
    chase.startChase(2);
    chase.tickAt(3);

    QTest::mousePress(chase.view.window(), button, {}, backgroundPoint);
    QVERIFY(!chase.view.taunt()->isHidden());
    QCOMPARE(chase.view.taunt()->text(), u"А кто сказал, что будет легко ?"_s);
    QCOMPARE(chase.view.taunt()->pos(), twipsPos(licence_chase::tauntCell(3)));
    // The taunt goes from 3500, 330 to 4600, 3060 while the button is still down. The tick must
    // move it without hiding it.
    chase.tickAt(44); // a shown taunt jumps with the licence
    QVERIFY(!chase.view.taunt()->isHidden());
    QCOMPARE(chase.view.taunt()->pos(), twipsPos(licence_chase::tauntCell(44)));

    QTest::mouseRelease(chase.view.window(), button, {}, backgroundPoint);
    QVERIFY(chase.view.taunt()->isHidden());
    // Pressing beside the licence costs nothing: the chase goes on.
    QVERIFY(chase.isChasing());
}

// A left press on the licence has no row, because its release would catch the licence and end the
// chase that the test expects to go on.
void Form3Test::aPressOnALabelOrAButtonShowsNoTaunt_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left on the question") << u"Label1"_s << Qt::LeftButton;
    QTest::newRow("right on the question") << u"Label1"_s << Qt::RightButton;
    QTest::newRow("middle on the question") << u"Label1"_s << Qt::MiddleButton;
    QTest::newRow("left on Старт !") << u"Command2"_s << Qt::LeftButton;
    QTest::newRow("right on Старт !") << u"Command2"_s << Qt::RightButton;
    QTest::newRow("left on an option") << u"Option1"_s << Qt::LeftButton;
    QTest::newRow("middle on an option") << u"Option3"_s << Qt::MiddleButton;
    QTest::newRow("right on the licence") << u"Command1"_s << Qt::RightButton;
    QTest::newRow("middle on the licence") << u"Command1"_s << Qt::MiddleButton;
}

// A label ignores mouse presses by default, and Qt then offers them to its parent. A press on the
// question could therefore reach the window and pass for one on the background.
void Form3Test::aPressOnALabelOrAButtonShowsNoTaunt() {
    QFETCH(QString, control);
    QFETCH(Qt::MouseButton, button);
    Chase chase;
    chase.startChase(2);
    chase.tickAt(0); // the taunt's cell lies under the licence and beside the question
    auto *widget = chase.view.control<QWidget>(control);

    // With no position given the press lands in the middle of the widget.
    QTest::mousePress(widget, button);
    QVERIFY(chase.view.taunt()->isHidden());
    QTest::mouseRelease(widget, button);
    // Checked again after the release, since a click on a button or an option acts only then.
    QVERIFY(chase.view.taunt()->isHidden());
    QVERIFY(chase.isChasing());
}

// Builds the application object that the widgets need and runs the private slots. The moc output
// is included below it because the class is declared in a source file and not in a header.
QTEST_MAIN(Form3Test)
#include "tst_form3.moc"

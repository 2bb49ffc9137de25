// The licence chase on real widgets: speeds, jumps, the catch by a left release, focus and taunt.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"
#include "licence_chase/chaserules.h"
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

QPoint twipsPos(licence_chase::Cell cell) {
    return twips::point(cell.left, cell.top);
}

// Form3 opened directly, as the investor hunt opens it.
struct Chase {
    TestGame game;

    Chase() { game.shell().openScreen(ScreenId::Form3); }

    ScreenWindow *window() const { return game.screen(ScreenId::Form3); }
    PushButton *licence() const { return game.control<PushButton>(ScreenId::Form3, "Command1"); }
    PushButton *start() const { return game.control<PushButton>(ScreenId::Form3, "Command2"); }
    Label *question() const { return game.control<Label>(ScreenId::Form3, "Label1"); }
    Label *taunt() const { return game.control<Label>(ScreenId::Form3, "Label2"); }
    Timer *timer() const { return game.control<Timer>(ScreenId::Form3, "Timer1"); }
    OptionButton *option(int k) const {
        constexpr const char *names[] = {"Option1", "Option2", "Option3"};
        return game.control<OptionButton>(ScreenId::Form3, names[k - 1]);
    }

    void choose(int k) const { leftClick(option(k)); }
    void startChase(int k) const {
        choose(k);
        leftClick(start());
    }
    // One tick whose draw picks cell n.
    void tickAt(int n) {
        game.random().script({pickValue(n, licence_chase::cellCount)});
        timer()->tick();
    }
    bool activate() const { return QTest::qWaitForWindowActive(window()); }
    bool isChasing() {
        return game.shell().isOpen(ScreenId::Form3) && timer()->isOn() && !licence()->isHidden() &&
               licence()->isEnabled();
    }
};

// Keys go where the player's keys go: to the widget that has the focus.
void pressKey(Qt::Key key) {
    QTest::keyClick(static_cast<QWidget *>(nullptr), key);
}

} // namespace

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
    QCOMPARE(chase.window()->windowTitle(),
             u"\"Пультократ\" - программа для тех, кто знает толк в телевидении !"_s);
    QCOMPARE(chase.question()->text(),
             u"Выберите близкий Вашему сердцу ответ на вопрос ' Who is mister Bubentsov ? ' и "
             u"ловите лицензию на вещание !"_s);
    QCOMPARE(chase.option(1)->text(), u"Бубенцов - Наш Президент !!!"_s);
    QCOMPARE(chase.option(2)->text(), u"Кто, кто ... а что поделаешь ?"_s);
    QCOMPARE(chase.option(3)->text(), u"Крошка Цахес, aka Ошибка 2000"_s);
    QCOMPARE(chase.start()->text(), u"Старт !"_s);
    QCOMPARE(chase.licence()->text(), u"ЛИЦЕНЗИЯ"_s);

    QVERIFY(!chase.timer()->isOn());
    QCOMPARE(chase.timer()->interval(), 350);
    QVERIFY(chase.licence()->isHidden());
    QVERIFY(!chase.licence()->isEnabled());
    QCOMPARE(chase.licence()->geometry(), twips::rect({200, 200, 1335, 495}));
    QVERIFY(chase.taunt()->isHidden());
    QVERIFY(chase.taunt()->text().isEmpty());
    QCOMPARE(chase.taunt()->geometry(), twips::rect({240, 240, 4095, 1215}));
    for (int k = 1; k <= 3; ++k)
        QVERIFY(!chase.option(k)->isChecked());
    QCOMPARE(chase.game.random().draws(), 0);
    QCOMPARE(chase.game.random().seeds(), 0);

    // The taunt in red on the control colour, the question opaque too, both on a background of
    // another grey.
    const QPalette taunt = chase.taunt()->palette();
    QCOMPARE(taunt.color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(chase.taunt()->autoFillBackground());
    QVERIFY(chase.question()->autoFillBackground());
    QCOMPARE(taunt.color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    QCOMPARE(chase.window()->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Midlight));
}

void Form3Test::theQuestionReadsWholeOnItsOneLine() {
    Chase chase;
    const Label *question = chase.question();
    QVERIFY(!question->wordWrap());
    QCOMPARE(question->font().pixelSize(), 13); // Arial 9.75
    QCOMPARE(question->font().families().constFirst(), u"Arial"_s);
    QVERIFY(QFontMetricsF(question->font()).horizontalAdvance(question->text()) <=
            question->contentsRect().width());
}

void Form3Test::controlsFollowTheTabOrderAndTheLicenceLiesOverTheTaunt() {
    Chase chase;
    // Among the controls that take the focus; the two labels never do.
    QVERIFY(chase.question()->focusPolicy() == Qt::NoFocus);
    QVERIFY(chase.taunt()->focusPolicy() == Qt::NoFocus);
    const QList<QWidget *> order = {chase.option(1), chase.option(2), chase.option(3),
                                    chase.start(), chase.licence()};
    QWidget *widget = chase.licence();
    for (QWidget *expected : order) {
        do
            widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus));
        QCOMPARE(widget, expected);
    }

    // n = 0 puts both at 200,200; where they overlap, the licence is the one seen and pressed.
    chase.startChase(1);
    chase.tickAt(0);
    QTest::mousePress(chase.window(), Qt::LeftButton, {}, backgroundPoint);
    QVERIFY(!chase.taunt()->isHidden());
    QVERIFY(chase.taunt()->geometry().intersects(chase.licence()->geometry()));
    const QPoint overlap = chase.licence()->geometry().center();
    QCOMPARE(chase.window()->childAt(overlap), chase.licence());
    QTest::mouseRelease(chase.window(), Qt::LeftButton, {}, backgroundPoint);
}

void Form3Test::anOptionSetsTheIntervalAndTheTauntWithoutStartingOrStopping_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("chasing");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("taunt");
    const QString taunts[] = {u"А надувное бревно не пробовали ?"_s,
                              u"А кто сказал, что будет легко ?"_s, u"Ишь, чего захотели !"_s};
    QTest::newRow("Option1 while waiting") << 1 << false << 800 << taunts[0];
    QTest::newRow("Option2 while waiting") << 2 << false << 400 << taunts[1];
    QTest::newRow("Option3 while waiting") << 3 << false << 50 << taunts[2];
    QTest::newRow("Option1 in the middle of the chase") << 1 << true << 800 << taunts[0];
    QTest::newRow("Option2 in the middle of the chase") << 2 << true << 400 << taunts[1];
    QTest::newRow("Option3 in the middle of the chase") << 3 << true << 50 << taunts[2];
}

void Form3Test::anOptionSetsTheIntervalAndTheTauntWithoutStartingOrStopping() {
    QFETCH(int, option);
    QFETCH(bool, chasing);
    QFETCH(int, interval);
    QFETCH(QString, taunt);
    Chase chase;
    if (chasing) {
        chase.startChase(option == 3 ? 1 : 3);
        chase.tickAt(10);
    }
    const QPoint licenceBefore = chase.licence()->pos();

    chase.choose(option);

    QCOMPARE(chase.timer()->interval(), interval);
    QCOMPARE(chase.taunt()->text(), taunt);
    QCOMPARE(chase.isChasing(), chasing);
    QCOMPARE(chase.timer()->isOn(), chasing);
    QCOMPARE(chase.licence()->isHidden(), !chasing);
    QCOMPARE(chase.licence()->pos(), licenceBefore);
    QVERIFY(chase.taunt()->isHidden());
    for (int k = 1; k <= 3; ++k)
        QCOMPARE(chase.option(k)->isChecked(), k == option);
}

void Form3Test::pressingTheDownOptionAgainKeepsItDown() {
    Chase chase;
    chase.choose(2);
    chase.choose(2);
    QVERIFY(chase.option(2)->isChecked());
    QVERIFY(!chase.option(1)->isChecked());
    QVERIFY(!chase.option(3)->isChecked());
    QCOMPARE(chase.timer()->interval(), 400);
}

void Form3Test::startWithoutAnAnswerLeavesTheLicenceHiddenAndNoTaunt() {
    Chase chase;
    leftClick(chase.start());
    QVERIFY(!chase.timer()->isOn());
    QVERIFY(chase.licence()->isHidden());
    QVERIFY(!chase.licence()->isEnabled());

    QTest::mousePress(chase.window(), Qt::LeftButton, {}, backgroundPoint);
    QVERIFY(chase.taunt()->isHidden());
    QTest::mouseRelease(chase.window(), Qt::LeftButton, {}, backgroundPoint);

    // An answer alone starts nothing either.
    chase.choose(1);
    QTest::mousePress(chase.window(), Qt::RightButton, {}, backgroundPoint);
    QVERIFY(chase.taunt()->isHidden());
    QTest::mouseRelease(chase.window(), Qt::RightButton, {}, backgroundPoint);
    QVERIFY(!chase.timer()->isOn());
    QCOMPARE(chase.game.random().draws(), 0);
}

void Form3Test::startShowsTheLicenceWhereItStandsAndStartingAgainChangesNothing() {
    Chase chase;
    chase.startChase(2);
    QVERIFY(chase.isChasing());
    QCOMPARE(chase.timer()->interval(), 400);
    QCOMPARE(chase.licence()->pos(), twips::point(200, 200));
    QCOMPARE(chase.game.random().draws(), 0); // the first jump comes one interval later

    chase.tickAt(30);
    leftClick(chase.start());
    QVERIFY(chase.isChasing());
    QCOMPARE(chase.licence()->pos(), twipsPos(licence_chase::licenceCell(30)));
    QCOMPARE(chase.game.random().draws(), 1);
}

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

    QCOMPARE(chase.game.random().draws(), 2);
    QCOMPARE(chase.game.random().underruns(), 0);
    QCOMPARE(chase.licence()->pos(), twips::point(licenceLeft, licenceTop));
    QCOMPARE(chase.taunt()->pos(), twips::point(tauntLeft, tauntTop)); // hidden, yet it moves
    QVERIFY(chase.taunt()->isHidden());
    QVERIFY(!chase.licence()->isHidden());
    // Out of the tab order, but a press still reaches it.
    QVERIFY(!(chase.licence()->focusPolicy() & Qt::TabFocus));
    QVERIFY(chase.licence()->focusPolicy() & Qt::ClickFocus);
}

void Form3Test::theSameDrawTwiceLeavesTheLicenceWhereItIs() {
    Chase chase;
    chase.startChase(1);
    chase.tickAt(17);
    const QPoint licence = chase.licence()->pos();
    const QPoint taunt = chase.taunt()->pos();
    chase.tickAt(17);
    QCOMPARE(chase.licence()->pos(), licence);
    QCOMPARE(chase.taunt()->pos(), taunt);
    chase.tickAt(18);
    QCOMPARE(chase.licence()->pos(), twipsPos(licence_chase::licenceCell(18)));
    QCOMPARE(chase.game.random().draws(), 3);
}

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
    QPointer<PushButton> licence = chase.licence();
    const QPoint pressPoint = licence->rect().center();
    const QPoint pointerInWindow = licence->mapTo(chase.window(), pressPoint);

    QTest::mousePress(licence, button, modifiers, pressPoint);
    QVERIFY(chase.taunt()->isHidden()); // a press on a button is no press on the background
    if (jumpsBeforeRelease)
        chase.tickAt(48);
    // The pointer stays where it was pressed, or leaves the button's rectangle.
    const QPoint releasePoint =
        jumpsBeforeRelease
            ? licence->mapFrom(chase.window(), pointerInWindow)
            : (releasedOverIt ? pressPoint : pressPoint + QPoint(0, licence->height()));
    QCOMPARE(licence->rect().contains(releasePoint), releasedOverIt);
    chase.game.random().clearLog();
    QTest::mouseRelease(licence, button, modifiers, releasePoint);

    QCOMPARE(chase.game.programEnds(), 0);
    if (catches) {
        QVERIFY(chase.game.shell().isOpen(ScreenId::Form4));
        QVERIFY(!chase.game.shell().isOpen(ScreenId::Form3));
        QCOMPARE(chase.game.random().log(), QStringList{u"seed"_s});
        QVERIFY(licence);
        QVERIFY(!licence->isEnabled());
    } else {
        QVERIFY(chase.isChasing());
        QVERIFY(!chase.game.shell().isOpen(ScreenId::Form4));
        QVERIFY(chase.game.random().log().isEmpty());
        QVERIFY(chase.taunt()->isHidden());
    }
}

void Form3Test::anyPressOnTheLicenceHandsTheFocusOnAlsoFromStartItself_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void Form3Test::anyPressOnTheLicenceHandsTheFocusOnAlsoFromStartItself() {
    // The focus already on "Старт !" when the licence is pressed must come back to it.
    QFETCH(Qt::MouseButton, button);
    Chase chase;
    QVERIFY(chase.activate());
    chase.startChase(2);
    chase.tickAt(12);
    chase.start()->setFocus();
    QTest::mousePress(chase.licence(), button);
    QCOMPARE(QApplication::focusWidget(), chase.start());
    QTest::mouseRelease(chase.licence(), button);
    if (button != Qt::LeftButton)
        QCOMPARE(QApplication::focusWidget(), chase.start());
}

void Form3Test::aPressOnTheLicenceHandsTheFocusToStartBeforeTheCatch() {
    Chase chase;
    QVERIFY(chase.activate());
    chase.startChase(2);
    chase.tickAt(12);
    chase.option(1)->setFocus();
    QSignalSpy reached(chase.licence(), &PushButton::focusReceived);

    QTest::mousePress(chase.licence(), Qt::LeftButton);
    QCOMPARE(reached.count(), 1);
    QCOMPARE(QApplication::focusWidget(), chase.start());
    QVERIFY(chase.game.shell().isOpen(ScreenId::Form3));

    QTest::mouseRelease(chase.licence(), Qt::LeftButton);
    QVERIFY(chase.game.shell().isOpen(ScreenId::Form4));
    QVERIFY(!chase.game.shell().isOpen(ScreenId::Form3));
}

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
    chase.start()->setFocus();
    QSignalSpy reached(chase.licence(), &PushButton::focusReceived);

    for (int press = 0; press < 12; ++press) {
        pressKey(key);
        QVERIFY(QApplication::focusWidget() != nullptr);
        QVERIFY(QApplication::focusWidget() != chase.licence());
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

void Form3Test::spaceAndEnterOnTheLicenceNeverCatchIt() {
    QFETCH(Qt::Key, key);
    Chase chase;
    chase.startChase(2);
    chase.tickAt(5);
    // Straight to the licence, as if it had kept the focus: still no catch.
    QTest::keyClick(chase.licence(), key);
    QVERIFY(chase.isChasing());
    QVERIFY(!chase.game.shell().isOpen(ScreenId::Form4));
    QCOMPARE(chase.game.random().seeds(), 0);
}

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

    QTest::mousePress(chase.window(), button, {}, backgroundPoint);
    QVERIFY(!chase.taunt()->isHidden());
    QCOMPARE(chase.taunt()->text(), u"А кто сказал, что будет легко ?"_s);
    QCOMPARE(chase.taunt()->pos(), twipsPos(licence_chase::tauntCell(3)));
    chase.tickAt(44); // a shown taunt jumps with the licence
    QVERIFY(!chase.taunt()->isHidden());
    QCOMPARE(chase.taunt()->pos(), twipsPos(licence_chase::tauntCell(44)));

    QTest::mouseRelease(chase.window(), button, {}, backgroundPoint);
    QVERIFY(chase.taunt()->isHidden());
    QVERIFY(chase.isChasing());
}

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

void Form3Test::aPressOnALabelOrAButtonShowsNoTaunt() {
    QFETCH(QString, control);
    QFETCH(Qt::MouseButton, button);
    Chase chase;
    chase.startChase(2);
    chase.tickAt(0); // the taunt's cell lies under the licence and beside the question
    auto *widget = chase.game.control<QWidget>(ScreenId::Form3, control);

    QTest::mousePress(widget, button);
    QVERIFY(chase.taunt()->isHidden());
    QTest::mouseRelease(widget, button);
    QVERIFY(chase.taunt()->isHidden());
    QVERIFY(chase.isChasing());
}

QTEST_MAIN(Form3Test)
#include "tst_form3.moc"

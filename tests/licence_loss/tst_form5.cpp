// The rally screen: its layout, the three-step sequence by mouse and keyboard, the end, the
// contest.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "activation.h"
#include "gametexts.h"
#include "layoutcheck.h"
#include "pushbutton.h"
#include "screenviews.h"
#include "testgame.h"
#include "twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Expected texts are spelled out here for the tooltips and for Command1, while Command2's captions
// and the label texts come from gametexts. A change to one of these literals in the game therefore
// has to be repeated here, or the comparisons in showsState fail.
const QString rallyTooltip = u"Вот и адвокаты подзаработают ..."_s;
const QString courtLostTooltip = u"Смело-о-о мы в бой пойдём ..."_s;
const QString farewellTooltip = u"Подпольщику - подпольщиково ..."_s;
const QString contestCaption =
    u"Ещё не поздно поучаствовать в Самом Честном Конкурсе и поохотиться за новой лицензией на "
    u"вещание - и да пребудет с Вами Сила !"_s;
const QString contestTooltip = u"Честнее не бывает !"_s;

// What the screen shows in one state of the sequence.
struct StateView {
    const char *name;
    // It doubles as the row's index in stateAt, so the row order and these numbers must stay in
    // step.
    int presses; // presses of Command2 after opening that lead here
    QString caption;
    QString tooltip;
    // The label's text is compared even when the label is hidden: the farewell row still expects
    // the court lost text, because the last step hides the label without changing what it holds.
    QString label;
    bool labelVisible;
    bool command1Available; // enabled and visible
};

// The states in the order of the sequence, made on first use from the game's texts.
const StateView &stateAt(int presses) {
    // Being local to the function, the table is built at the first call, when the tests are
    // already running, so it does not depend on the order in which static objects of different
    // source files are initialised.
    static const StateView states[] = {
        {"rally", 0, gametexts::rallyCaptions[0], rallyTooltip, gametexts::rallyText, true, true},
        {"court lost", 1, gametexts::rallyCaptions[1], courtLostTooltip, gametexts::courtLostText,
         true, true},
        {"farewell", 2, gametexts::rallyCaptions[2], farewellTooltip, gametexts::courtLostText,
         false, false},
    };
    // There is no range check: callers must pass 0, 1 or 2. A third press leads to no further row,
    // since it ends the program.
    return states[presses];
}

const Activation everyActivation[] = {Activation::Mouse, Activation::Space, Activation::Return,
                                      Activation::KeypadEnter};

// Every screen window shown while it exists, so a test can tell that no screen opened.
class ShownScreens : public QObject {
public:
    // A filter on the application object sees the events of its widgets, but only from this moment
    // on. Where a test creates the recorder decides what it holds: before openScreen it also
    // records Form5, afterwards only the screens that follow.
    ShownScreens() { qApp->installEventFilter(this); }
    // The filter is taken off in the destructor's body, while names still exists, so no late Show
    // event can reach a half-destroyed recorder.
    ~ShownScreens() override { qApp->removeEventFilter(this); }
    QStringList names;

protected:
    // Returning false lets the event carry on to its receiver, so recording does not alter how
    // screens behave. A screen shown twice is listed twice.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && qobject_cast<ScreenWindow *>(watched) != nullptr)
            names << watched->objectName();
        return false;
    }
};

// Whether the open Form5 shows exactly the given state; the first mismatch is reported. A closed
// Form5 stops the test (controlfinder.h).
bool showsState(const TestGame &t, const StateView &state) {
    PushButton *command1 = RallyView(t).contest();
    PushButton *command2 = RallyView(t).rally();
    QLabel *label = RallyView(t).story();
    // It logs the state and the differing part, then returns false so that each check can report
    // and leave in one statement. The QVERIFY around showsState would by itself only say that the
    // result was false.
    const auto mismatch = [&](const char *what) {
        qWarning("Form5 in state %s: %s differs", state.name, what);
        return false;
    };
    if (command2->text() != state.caption)
        return mismatch("the caption of Command2");
    if (command2->toolTip() != state.tooltip)
        return mismatch("the tooltip of Command2");
    if (!command2->isVisible() || !command2->isEnabled())
        return mismatch("the availability of Command2");
    if (label->text() != state.label)
        return mismatch("the text of Label1");
    if (label->isVisible() != state.labelVisible)
        return mismatch("the visibility of Label1");
    // Both properties must match the flag. In the farewell state a button that is hidden but still
    // enabled fails, just as one that is disabled but still visible does.
    if (command1->isVisible() != state.command1Available ||
        command1->isEnabled() != state.command1Available)
        return mismatch("the availability of Command1");
    // Command1 keeps its texts in every state; only its availability changes.
    if (command1->text() != contestCaption || command1->toolTip() != contestTooltip)
        return mismatch("the texts of Command1");
    return true;
}

} // namespace

class Form5Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithItsLayout_data();
    void opensWithItsLayout();
    void labelIsCentredAndWrapped();
    void everyTextFitsItsControl_data();
    void everyTextFitsItsControl();
    void eachActivationOfCommand2MakesExactlyOneStep_data();
    void eachActivationOfCommand2MakesExactlyOneStep();
    void keyboardAloneWalksTheWholeSequence();
    void thirdPressEndsTheProgramOnceAndOpensNothing_data();
    void thirdPressEndsTheProgramOnceAndOpensNothing();
    void command1LeavesForTheContest_data();
    void command1LeavesForTheContest();
    void comingBackFromTheContestStartsInTheRallyState();
    void frameCannotCloseTheScreen_data();
    void frameCannotCloseTheScreen();
};

void Form5Test::opensWithItsLayout_data() {
    // Read as left, top, width and height in twips, both buttons share one column centred in the
    // 10050 wide window: 2018 + 6015 = 8033, which leaves 2017 on the right. Moving or widening
    // one of them means recalculating this.
    addLayoutRows({
        {u"Label1"_s, stateAt(0).label, QString(), u"Tahoma"_s, 24, true,
         twips::rect({480, 360, 9015, 1935})},
        {u"Command1"_s, contestCaption, contestTooltip, u"Arial"_s, 16, true,
         twips::rect({2018, 2520, 6015, 1335})},
        {u"Command2"_s, stateAt(0).caption, rallyTooltip, u"Arial"_s, 16, true,
         twips::rect({2018, 4200, 6015, 1335})},
    });
}

void Form5Test::opensWithItsLayout() {
    verifyLayoutOf(ScreenId::Form5, {twips::size(10050, 5850), commonCaption()});
}

void Form5Test::labelIsCentredAndWrapped() {
    TestGame t;
    t.shell().openScreen(ScreenId::Form5);
    QLabel *label = RallyView(t).story();
    // The mask drops the vertical flags, so only the horizontal alignment is fixed by this test.
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(label->wordWrap());
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    // Tab goes from the contest to the sequence, and nowhere else.
    QCOMPARE(RallyView(t).contest()->nextInFocusChain(), RallyView(t).rally());
}

// The farewell state adds a caption but no label row, because its label text is the court lost
// text already listed.
void Form5Test::everyTextFitsItsControl_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("rally text") << u"Label1"_s << stateAt(0).label;
    QTest::newRow("court lost text") << u"Label1"_s << stateAt(1).label;
    QTest::newRow("contest caption") << u"Command1"_s << contestCaption;
    QTest::newRow("rally caption") << u"Command2"_s << stateAt(0).caption;
    QTest::newRow("court lost caption") << u"Command2"_s << stateAt(1).caption;
    QTest::newRow("farewell caption") << u"Command2"_s << stateAt(2).caption;
}

void Form5Test::everyTextFitsItsControl() {
    // Wrapped in its control's font, each text the screen ever shows stays inside the control.
    QFETCH(QString, name);
    QFETCH(QString, text);
    TestGame t;
    t.shell().openScreen(ScreenId::Form5);
    // The control is looked up as a plain QWidget because the rows name both a label and buttons.
    // The text is handed over directly, so the screen need not be pressed into the state that
    // shows it.
    verifyTextFits(RallyView(t).control<QWidget>(name), text);
}

void Form5Test::eachActivationOfCommand2MakesExactlyOneStep_data() {
    QTest::addColumn<Activation>("how");
    QTest::addColumn<int>("state");
    // Four activations by three states give twelve rows. The rows for state 0 press nothing and so
    // check the screen as it opens.
    for (Activation how : everyActivation)
        for (int state = 0; state < 3; ++state)
            QTest::addRow("%s: %s", activationName(how), stateAt(state).name) << how << state;
}

void Form5Test::eachActivationOfCommand2MakesExactlyOneStep() {
    QFETCH(Activation, how);
    QFETCH(int, state);
    const StateView &expected = stateAt(state);
    TestGame t;
    t.shell().openScreen(ScreenId::Form5);
    // If one activation made two steps, a single press would already show the farewell and the
    // court lost row would fail. If it made none, the screen would still show the rally.
    QVERIFY(activateTimes(RallyView(t).rally(), how, expected.presses));
    QVERIFY(showsState(t, expected));
    QCOMPARE(t.shell().openScreens(), std::vector<ScreenId>{ScreenId::Form5});
    QCOMPARE(t.programEnds(), 0);
}

void Form5Test::keyboardAloneWalksTheWholeSequence() {
    // The focus goes from Command1 to Command2 by Tab; then Enter and space alternate, one step
    // each, until the farewell press ends the program.
    TestGame t;
    // Created before the screen opens, so that Form5 itself is recorded and the final list can be
    // compared as a whole.
    ShownScreens shown;
    t.shell().openScreen(ScreenId::Form5);
    ScreenWindow *window = t.screen(ScreenId::Form5);
    // Keyboard focus belongs to the active window, so without this wait focusWidget() might not
    // yet return a control of this screen.
    QVERIFY(QTest::qWaitForWindowActive(window));
    PushButton *command2 = RallyView(t).rally();
    RallyView(t).contest()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), command2);

    // Keys go to whichever widget has the focus, not straight to command2, so a step that moved
    // the focus would break the walk.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(showsState(t, stateAt(1)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(showsState(t, stateAt(2)));
    QCOMPARE(QApplication::focusWidget(), command2); // hiding Command1 leaves the focus alone
    QCOMPARE(t.programEnds(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(t.programEnds(), 1);
    QVERIFY(t.shell().openScreens().empty());
    // Exactly one entry means that Form5 was shown once and no other screen was shown, even
    // briefly.
    QCOMPARE(shown.names, QStringList{u"Form5"_s});
    QVERIFY(t.random().log().isEmpty()); // the rally draws nothing and re-seeds nothing
}

void Form5Test::thirdPressEndsTheProgramOnceAndOpensNothing_data() {
    QTest::addColumn<Activation>("how");
    for (Activation how : everyActivation)
        QTest::newRow(activationName(how)) << how;
}

void Form5Test::thirdPressEndsTheProgramOnceAndOpensNothing() {
    QFETCH(Activation, how);
    TestGame t;
    t.shell().openScreen(ScreenId::Form5);
    // QPointer turns null when the window is destroyed, which lets the test tell a closed window
    // from a deleted one.
    QPointer<ScreenWindow> window = t.screen(ScreenId::Form5);
    QVERIFY(activateTimes(RallyView(t).rally(), how, 2));
    QCOMPARE(t.programEnds(), 0);

    // Created only now, after Form5 was shown, so the list must stay empty through the last press.
    ShownScreens shown;
    QVERIFY(activate(RallyView(t).rally(), how));
    QCOMPARE(t.programEnds(), 1);
    QVERIFY(t.shell().hasEnded());
    QVERIFY(t.shell().openScreens().empty());
    QVERIFY(shown.names.isEmpty());
    // Straight after the press the window is closed and hidden but still exists, as its own button
    // has only just been activated. It goes when flushDeletes runs the pending deletions.
    QVERIFY(!window.isNull() && window->isClosed() && !window->isVisible());
    TestGame::flushDeletes();
    QVERIFY(window.isNull());
    // Counted again because destroying the window must not report a second end of the program.
    QCOMPARE(t.programEnds(), 1);
}

// The farewell state has no row, since Command1 is hidden and disabled there. The activation
// applies to Command1 alone; the presses leading to the state are made with the mouse.
void Form5Test::command1LeavesForTheContest_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<Activation>("how");
    QTest::newRow("rally, mouse") << 0 << Activation::Mouse;
    QTest::newRow("rally, space") << 0 << Activation::Space;
    QTest::newRow("court lost, mouse") << 1 << Activation::Mouse;
    QTest::newRow("court lost, Return") << 1 << Activation::Return;
}

void Form5Test::command1LeavesForTheContest() {
    QFETCH(int, state);
    QFETCH(Activation, how);
    TestGame t;
    t.shell().openScreen(ScreenId::Form5);
    QPointer<ScreenWindow> rally = t.screen(ScreenId::Form5);
    QVERIFY(activateTimes(RallyView(t).rally(), Activation::Mouse, stateAt(state).presses));
    QVERIFY(showsState(t, stateAt(state)));

    QVERIFY(activate(RallyView(t).contest(), how));
    QCOMPARE(t.shell().openScreens(), std::vector<ScreenId>{ScreenId::Form6});
    QVERIFY(t.screen(ScreenId::Form6)->isVisible());
    QCOMPARE(t.programEnds(), 0);
    TestGame::flushDeletes();
    QVERIFY(rally.isNull());
}

void Form5Test::comingBackFromTheContestStartsInTheRallyState() {
    TestGame t;
    t.shell().openScreen(ScreenId::Form5);
    QPointer<ScreenWindow> first = t.screen(ScreenId::Form5);
    QVERIFY(activate(RallyView(t).rally(), Activation::Mouse));
    QVERIFY(showsState(t, stateAt(1)));
    QVERIFY(activate(RallyView(t).contest(), Activation::Mouse));
    QVERIFY(t.shell().isOpen(ScreenId::Form6));
    TestGame::flushDeletes();
    // The first window is gone before Form5 is opened again, so the state checked below cannot
    // come from the old object.
    QVERIFY(first.isNull());

    // Back as the investor hunt's rally button goes: Form5 first, then Form6 closes.
    t.shell().openScreen(ScreenId::Form5);
    // Opening before closing keeps at least one screen open throughout the change.
    t.shell().closeScreen(ScreenId::Form6);
    QCOMPARE(t.shell().openScreens(), std::vector<ScreenId>{ScreenId::Form5});
    QVERIFY(showsState(t, stateAt(0)));
    QVERIFY(t.screen(ScreenId::Form5)->isVisible());

    // The sequence starts over from its first step.
    QVERIFY(activate(RallyView(t).rally(), Activation::Return));
    QVERIFY(showsState(t, stateAt(1)));
    QCOMPARE(t.programEnds(), 0);
}

// Both ways of closing are tried at the start and at the farewell, where the next press of
// Command2 would end the program.
void Form5Test::frameCannotCloseTheScreen_data() {
    QTest::addColumn<bool>("byCloseCall");
    QTest::addColumn<int>("state");
    QTest::newRow("close event, rally") << false << 0;
    QTest::newRow("close(), rally") << true << 0;
    QTest::newRow("close event, farewell") << false << 2;
    QTest::newRow("close(), farewell") << true << 2;
}

void Form5Test::frameCannotCloseTheScreen() {
    QFETCH(bool, byCloseCall);
    QFETCH(int, state);
    TestGame t;
    t.shell().openScreen(ScreenId::Form5);
    ScreenWindow *window = t.screen(ScreenId::Form5);
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(activateTimes(RallyView(t).rally(), Activation::Mouse, stateAt(state).presses));

    if (byCloseCall) {
        // QWidget::close() returns false when the window ignores the close event it is sent.
        QVERIFY(!window->close());
    } else {
        // A new QCloseEvent starts out accepted, so finding it not accepted shows that the window
        // refused it.
        QCloseEvent event;
        QApplication::sendEvent(window, &event);
        QVERIFY(!event.isAccepted());
    }
    QCOMPARE(t.shell().window(ScreenId::Form5), window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isClosed());
    // A refused close must not count as a step either: the sequence stays where the presses left
    // it.
    QVERIFY(showsState(t, stateAt(state)));
    QCOMPARE(t.programEnds(), 0);
}

// This macro's main creates the QApplication that the event filter and the focus checks rely on.
// The moc file is included after it because the Q_OBJECT class is defined in this source file, not
// in a header.
QTEST_MAIN(Form5Test)
#include "tst_form5.moc"

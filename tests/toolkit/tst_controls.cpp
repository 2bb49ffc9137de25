// The layer over Qt, each contract driven by real events on real widgets: push buttons, releases
// of any mouse button, check boxes, option groups, sorted and locked combo boxes, text boxes,
// labels that are not background, images, list boxes and timers.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "activation.h"
#include "collation.h"
#include "controls.h"
#include "screenwindow.h"
#include "shell.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "windowinput.h"

#include <chrono>
#include <thread>

namespace {

// Drives the control layer's widgets inside a running Shell and checks the signals they emit and
// the state they are left in. The Fixture opens Form1 as a Canvas, a screen that writes down the
// presses and releases reaching it as background, and a test then places its controls on that
// canvas. Input goes either straight to a widget through QTest or to the native window through
// windowinput, where Qt does the routing and the window must be exposed first. Spies and string
// journals collect what happened, and an empty canvas journal shows that no control let its input
// fall through.
class Canvas : public ScreenWindow {
public:
    explicit Canvas(ScreenHost &shell) : ScreenWindow(shell, ScreenId::Form1) {}
    // Holds presses and releases in one list, in the order they came, so that a test can compare
    // the whole sequence or ask that nothing arrived.
    QStringList background;

protected:
    void backgroundPressed(Qt::MouseButton b) override { background << "press " + name(b); }
    void backgroundReleased(Qt::MouseButton b) override { background << "release " + name(b); }

private:
    // Tells left and right apart and calls any other button "middle", which is enough as the tests
    // send only these three.
    static QString name(Qt::MouseButton b) {
        return b == Qt::LeftButton ? "left" : b == Qt::RightButton ? "right" : "middle";
    }
};

// Gives a test a started shell with Form1 open as a Canvas. The Form1 factory keeps a pointer to
// this object, so a Fixture must stay at its address while a screen may still be opened.
struct Fixture {
    Fixture() {
        // The factory notes the new window in canvas on its way to the shell. It has to be set
        // before start(), which opens Form1 and so fills the pointer the tests use.
        shell.setFactory(ScreenId::Form1, [this](ScreenHost &s) { return canvas = new Canvas(s); });
        shell.setFactory(ScreenId::Form2,
                         [](ScreenHost &s) { return new ScreenWindow(s, ScreenId::Form2); });
        // Does nothing when the shell ends the program, so that closing screens cannot stop the
        // test process.
        shell.setProgramEnd([] {});
        shell.start();
    }
    // Windows of closed screens wait for a DeferredDelete event, and a test function returns
    // without an event loop that would deliver it. Sending these events here, with no receiver
    // named, deletes the waiting objects while the shell still exists, since members are destroyed
    // after this body.
    ~Fixture() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    Shell shell;
    // Filled at each opening of Form1 and not reset when the screen closes, so after a closing it
    // must not be used once the deferred deletes have run.
    Canvas *canvas = nullptr;
};

QString pickedText(ComboBox *combo) {
    return combo->shownText();
}

} // namespace

// Qt Test runs the private slots in the order of declaration, and a slot ending in _data supplies
// the rows for the slot of the same name without the ending. Tests that need widgets build their
// own Fixture, so no screen or journal passes from one test or row to the next.
class ControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void leftClickRunsThePressActionThenReportsTheRelease();
    void spaceAndEnterRunThePressActionWithoutARelease_data();
    void spaceAndEnterRunThePressActionWithoutARelease();
    void pressFromCodeRunsAtOnceAndReturns();
    void everyMouseButtonsReleaseIsReportedWhereThePressBegan_data();
    void everyMouseButtonsReleaseIsReportedWhereThePressBegan();
    void leftPressDraggedOffReportsTheReleaseButNoPress();
    void releaseAfterAPressActionThatClosedTheScreenIsSwallowed();
    void pressesOnButtonsAndLabelsAreNotTheBackground();
    void backgroundReportsPressAndReleaseWithTheButton();
    void checkBoxActsExactlyWhenItsValueChanges();
    void optionGroupKeepsAtMostOneDownAndNeverNone();
    void sortedComboInsertsAtTheGamesOrder_data();
    void sortedComboInsertsAtTheGamesOrder();
    void addingAnEntryKeepsTheShownText();
    void selectingReplacesTypedTextAndEmptyTextSelectsNothing();
    void lockedComboTakesNoTypingNoChoosingAndIsNotGreyed();
    void lockedTextBoxIsReadOnlyAndEditableOneTakesAnything();
    void collationFoldsCaseAndYo_data();
    void collationFoldsCaseAndYo();
    void imageClicksOnlyWithTheLeftButtonReleasedOverIt();
    void listBoxReportsTheChosenEntryByMouseAndKeys();
    void listBoxShowsOnlyAChoiceWhoseClickRan_data();
    void listBoxShowsOnlyAChoiceWhoseClickRan();
    void focusOfADisabledButtonIsPlacedAfterTheAction_data();
    void focusOfADisabledButtonIsPlacedAfterTheAction();
    void timerSwitchedOnAgainKeepsItsCountdownAndTicksOnDemand();
    void twipsBecomeLogicalPixels_data();
    void twipsBecomeLogicalPixels();
};

// Both signals write to one list because two separate spies would give counts but not the order.
// With the left button and Shift the list must read "press", then "release 1 33554432", the
// numbers being Qt's values for that button and modifier.
void ControlsTest::leftClickRunsThePressActionThenReportsTheRelease() {
    Fixture f;
    PushButton *button =
        makeButton(f.canvas, {.name = "Command1", .caption = "x", .place = {120, 120, 1500, 600}});
    QStringList order;
    connect(button, &PushButton::activated, [&] { order << "press"; });
    connect(button, &PushButton::mouseReleased, [&](Qt::MouseButton b, Qt::KeyboardModifiers m) {
        order << QString("release %1 %2").arg(int(b)).arg(int(m));
    });
    QTest::mouseClick(button, Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(order,
             (QStringList{
                 "press",
                 QString("release %1 %2").arg(int(Qt::LeftButton)).arg(int(Qt::ShiftModifier))}));
}

void ControlsTest::spaceAndEnterRunThePressActionWithoutARelease_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("space") << Qt::Key_Space;
    QTest::newRow("return") << Qt::Key_Return;
    QTest::newRow("keypad enter") << Qt::Key_Enter;
}

// The release signal belongs to the mouse alone, so a key click must raise the press count to 1
// and leave the release count at 0.
void ControlsTest::spaceAndEnterRunThePressActionWithoutARelease() {
    QFETCH(Qt::Key, key);
    Fixture f;
    PushButton *button =
        makeButton(f.canvas, {.name = "Command1", .caption = "x", .place = {120, 120, 1500, 600}});
    QSignalSpy presses(button, &PushButton::activated);
    QSignalSpy releases(button, &PushButton::mouseReleased);
    button->setFocus();
    QTest::keyClick(button, key);
    QCOMPARE(presses.count(), 1);
    QCOMPARE(releases.count(), 0);
    // A held key repeats; each activation is one step, the repeats add none.
    QKeyEvent repeatPress(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    // The last argument marks the event as an auto-repeat. QTest::keyClick sends only a first
    // press and its release, so the repeats are built and sent by hand.
    QKeyEvent repeatRelease(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(button, &repeatPress);
    QCoreApplication::sendEvent(button, &repeatRelease);
    QCOMPARE(presses.count(), 1);
}

// The press action of one button may press another in the middle of its own work. The inner action
// must finish before pressFromCode() returns; a queued one would put "inner" after "outer ends".
void ControlsTest::pressFromCodeRunsAtOnceAndReturns() {
    Fixture f;
    PushButton *outer =
        makeButton(f.canvas, {.name = "Command1", .caption = "a", .place = {0, 0, 900, 300}});
    PushButton *inner =
        makeButton(f.canvas, {.name = "Command2", .caption = "b", .place = {0, 600, 900, 300}});
    QStringList order;
    connect(inner, &PushButton::activated, [&] { order << "inner"; });
    connect(outer, &PushButton::activated, [&] {
        order << "outer begins";
        inner->pressFromCode();
        order << "outer ends";
    });
    QTest::mouseClick(outer, Qt::LeftButton);
    QCOMPARE(order, (QStringList{"outer begins", "inner", "outer ends"}));
}

void ControlsTest::everyMouseButtonsReleaseIsReportedWhereThePressBegan_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("pressActions");
    QTest::newRow("left") << Qt::LeftButton << 1;
    QTest::newRow("right") << Qt::RightButton << 0;
    QTest::newRow("middle") << Qt::MiddleButton << 0;
}

// The left button alone runs the press action, while the release of any of the three is reported
// once, with its button and modifiers.
void ControlsTest::everyMouseButtonsReleaseIsReportedWhereThePressBegan() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, pressActions);
    Fixture f;
    PushButton *command =
        makeButton(f.canvas, {.name = "Command1", .caption = "x", .place = {120, 120, 1500, 600}});
    QSignalSpy presses(command, &PushButton::activated);
    QSignalSpy releases(command, &PushButton::mouseReleased);
    // windowinput needs the native window handle, and Qt can route input to the button only once
    // the window is really up.
    QVERIFY(QTest::qWaitForWindowExposed(f.canvas));
    // Through the window, so that Qt itself routes the release to where the press began.
    windowinput::press(command, button, command->rect().center(), Qt::ControlModifier);
    windowinput::release(command, button, command->rect().center(), Qt::ControlModifier);
    QCOMPARE(presses.count(), pressActions);
    QCOMPARE(releases.count(), 1);
    QCOMPARE(releases.at(0).at(0).value<Qt::MouseButton>(), button);
    QCOMPARE(releases.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
    // Qt passes a mouse event that a widget ignores on to its parent. A right or middle press the
    // button did not take would therefore show up here as a background press.
    QVERIFY(f.canvas->background.isEmpty());
}

// The action must wait for a release over the button: had it run as soon as the button went down,
// the press count would be 1 here. The release is still reported, as it ends a press that began on
// the button.
void ControlsTest::leftPressDraggedOffReportsTheReleaseButNoPress() {
    Fixture f;
    PushButton *command =
        makeButton(f.canvas, {.name = "Command1", .caption = "x", .place = {120, 120, 1500, 600}});
    QSignalSpy presses(command, &PushButton::activated);
    QSignalSpy releases(command, &PushButton::mouseReleased);
    QVERIFY(QTest::qWaitForWindowExposed(f.canvas));
    // Worked out before the button moves, in the canvas's coordinates, so that press and release
    // happen at the same spot. The button is 100 by 40 pixels, so once at (400, 300) it no longer
    // covers that spot.
    const QPoint where = command->mapTo(f.canvas, QPoint(5, 5));
    windowinput::press(f.canvas, Qt::LeftButton, where);
    command->move(400, 300); // the button jumps away while the button is held
    // Released over the background: Qt's grab hands the release to the button all the same.
    windowinput::release(f.canvas, Qt::LeftButton, where);
    QCOMPARE(presses.count(), 0);
    QCOMPARE(releases.count(), 1);
    QVERIFY(f.canvas->background.isEmpty());
}

// The press action comes before the release report, so it can close the screen in between. The
// report must then be dropped, or game code would handle a release for a screen that is gone.
void ControlsTest::releaseAfterAPressActionThatClosedTheScreenIsSwallowed() {
    Fixture f;
    PushButton *command =
        makeButton(f.canvas, {.name = "Command1", .caption = "x", .place = {120, 120, 1500, 600}});
    QSignalSpy releases(command, &PushButton::mouseReleased);
    connect(command, &PushButton::activated, [&] {
        // Form2 opens before Form1 closes, so the shell is not left without an open screen in
        // between.
        f.shell.openScreen(ScreenId::Form2);
        f.shell.closeScreen(ScreenId::Form1);
    });
    QTest::mouseClick(command, Qt::LeftButton);
    QCOMPARE(releases.count(), 0);
    QCOMPARE(f.shell.openScreens(), std::vector<ScreenId>{ScreenId::Form2});
    // The pointer can still be used because no event loop has run since the closing, so the
    // window's deferred deletion is still to come.
    command->pressFromCode(); // a closed screen's button does nothing any more
    QCOMPARE(f.shell.openScreens(), std::vector<ScreenId>{ScreenId::Form2});
}

void ControlsTest::pressesOnButtonsAndLabelsAreNotTheBackground() {
    Fixture f;
    PushButton *button =
        makeButton(f.canvas, {.name = "Command1", .caption = "x", .place = {120, 120, 1500, 600}});
    // The text carries tags on purpose. Qt's automatic format detection would take it for rich
    // text and hide them, while a plain text label shows them as written.
    Label *label = makeLabel(
        f.canvas, {.name = "Label1", .text = "<b>not rich</b>", .place = {120, 1200, 3000, 600}});
    CheckBox *check = makeCheck(f.canvas, {.name = "Check1", .place = {120, 2400, 255, 255}});
    // The casts give the list one element type, which a braced list in a range loop needs. Three
    // widgets with three buttons make nine clicks, none of which may reach the canvas.
    for (QWidget *w : {static_cast<QWidget *>(button), static_cast<QWidget *>(label),
                       static_cast<QWidget *>(check)})
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            QTest::mouseClick(w, b);
    QVERIFY(f.canvas->background.isEmpty());
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

// The canvas holds no controls here, so each click lands on the background and must give a press
// and a release in that order, both naming the same button.
void ControlsTest::backgroundReportsPressAndReleaseWithTheButton() {
    Fixture f;
    QTest::mouseClick(f.canvas, Qt::RightButton, {}, QPoint(600, 350));
    QTest::mouseClick(f.canvas, Qt::MiddleButton, {}, QPoint(600, 350));
    QCOMPARE(f.canvas->background,
             (QStringList{"press right", "release right", "press middle", "release middle"}));
}

// The count follows changes of value, not attempts. Setting false on an unchecked box leaves 0,
// the left click makes 1 and Space makes 2; setting false again and a right click change nothing,
// so it stays at 2.
void ControlsTest::checkBoxActsExactlyWhenItsValueChanges() {
    Fixture f;
    CheckBox *check = makeCheck(f.canvas, {.name = "Check1", .place = {113, 1320, 255, 255}});
    QSignalSpy actions(check, &CheckBox::valueChanged);
    check->setValue(false);
    QCOMPARE(actions.count(), 0);
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(actions.count(), 1);
    QVERIFY(check->value());
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
    QCOMPARE(actions.count(), 2);
    QVERIFY(!check->value());
    check->setValue(false);
    QTest::mouseClick(check, Qt::RightButton);
    QCOMPARE(actions.count(), 2);
}

// A group may begin with no option down, but once one is down only choosing another lifts it. The
// second click on the same option neither releases it nor reports again, which is why twoDown
// stays at 1. Return on the first option turns it down anew, and its count reaches 2.
void ControlsTest::optionGroupKeepsAtMostOneDownAndNeverNone() {
    Fixture f;
    auto *group = new OptionGroup(f.canvas);
    OptionButton *one =
        makeOption(f.canvas, {.name = "Option1", .caption = "1", .place = {0, 0, 900, 400}});
    OptionButton *two =
        makeOption(f.canvas, {.name = "Option2", .caption = "2", .place = {1000, 0, 900, 400}});
    group->add(one);
    group->add(two);
    QSignalSpy oneDown(one, &OptionButton::turnedDown);
    QSignalSpy twoDown(two, &OptionButton::turnedDown);
    QVERIFY(!one->isChecked() && !two->isChecked());
    QTest::mouseClick(one, Qt::LeftButton);
    QTest::mouseClick(two, Qt::LeftButton);
    QTest::mouseClick(two, Qt::LeftButton);
    QVERIFY(!one->isChecked());
    QVERIFY(two->isChecked());
    QCOMPARE(oneDown.count(), 1);
    QCOMPARE(twoDown.count(), 1);
    one->setFocus();
    QTest::keyClick(one, Qt::Key_Return);
    QVERIFY(one->isChecked() && !two->isChecked());
    QCOMPARE(oneDown.count(), 2);
}

void ControlsTest::sortedComboInsertsAtTheGamesOrder_data() {
    QTest::addColumn<QStringList>("initial");
    QTest::addColumn<QString>("added");
    QTest::addColumn<int>("row");
    // This list is already in the game's order, though not in the order of character codes, where
    // the small "соседу" would follow "Степану". "Сергею" goes to row 2, as "се" comes before "со"
    // once case is ignored. "Алеся" goes to row 1: with ё read as е the fourth letters decide, and
    // н comes before с. By codes е precedes ё, and the row would be 0.
    const QStringList names{"Алёне", "Валерию", "соседу", "Степану"};
    QTest::newRow("lower case sorts as capital") << names << "Сергею" << 2;
    QTest::newRow("ё sorts like е") << names << "Алеся" << 1;
    QTest::newRow("duplicate goes after its twin") << names << "Валерию" << 2;
    QTest::newRow("empty text comes first") << names << "" << 0;
    QTest::newRow("blank sorts before letters") << names << " " << 0;
    QTest::newRow("past the end") << names << "Яне" << 4;
}

void ControlsTest::sortedComboInsertsAtTheGamesOrder() {
    QFETCH(QStringList, initial);
    QFETCH(QString, added);
    QFETCH(int, row);
    Fixture f;
    ComboBox *combo = makeCombo(
        f.canvas,
        {.name = "Combo2", .place = {0, 0, 2535, 315}, .sorted = true, .entries = initial});
    // The starting entries must come through unchanged and with nothing selected, or the row
    // expected for the added entry would mean nothing.
    QCOMPARE(combo->entries(), initial);
    QCOMPARE(combo->selectedIndex(), -1);
    combo->addEntry(added);
    QCOMPARE(combo->entryCount(), initial.size() + 1);
    QCOMPARE(combo->entry(row), added);
}

// An insertion above the selected row shifts it. "А" goes in before "Б" and "В", so the selected
// "В" moves from row 1 to row 2 and stays shown. With the text emptied and nothing selected, a new
// entry must not become the selection by itself.
void ControlsTest::addingAnEntryKeepsTheShownText() {
    Fixture f;
    ComboBox *combo = makeCombo(
        f.canvas,
        {.name = "Combo2", .place = {0, 0, 2535, 315}, .sorted = true, .entries = {"Б", "В"}});
    combo->setSelectedIndex(1);
    combo->addEntry("А");
    QCOMPARE(pickedText(combo), QString("В"));
    QCOMPARE(combo->selectedIndex(), 2);
    combo->setShownText(QString());
    combo->addEntry("Г");
    QCOMPARE(combo->selectedIndex(), -1);
    QCOMPARE(combo->shownText(), QString());
}

void ControlsTest::selectingReplacesTypedTextAndEmptyTextSelectsNothing() {
    Fixture f;
    ComboBox *combo = makeCombo(
        f.canvas,
        {.name = "Combo3", .place = {0, 0, 3975, 315}, .sorted = true, .entries = {" а", " б"}});
    combo->setSelectedIndex(0);
    combo->lineEdit()->setFocus();
    QTest::keyClicks(combo->lineEdit(), "typed");
    // A selected entry shows from its start, the cursor before its first letter.
    QCOMPARE(combo->shownText(), QString("typed а"));
    // Choosing the same row again must still put the entry's text back, although the player has
    // typed over it; a combo box that took an unchanged index as nothing to do would keep "typed
    // а".
    combo->setSelectedIndex(0);
    QCOMPARE(combo->shownText(), QString(" а"));
    combo->setShownText(QString());
    QCOMPARE(combo->selectedIndex(), -1);
    QCOMPARE(combo->shownText(), QString());
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return); // typed text never becomes an entry
    QCOMPARE(combo->entryCount(), 2);
}

// The lock binds the player, not the program. The box stays enabled, as a disabled one would be
// drawn grey, so typing, arrow keys, the mouse and the wheel each have to be refused separately.
// Both styles go through the same attempts.
void ControlsTest::lockedComboTakesNoTypingNoChoosingAndIsNotGreyed() {
    Fixture f;
    for (ComboStyle style : {ComboStyle::DropDown, ComboStyle::Simple}) {
        ComboBox *combo = makeCombo(f.canvas, {.name = "Combo1",
                                               .place = {0, 0, 2055, 315},
                                               .style = style,
                                               .locked = true,
                                               .entries = {"1", "5", "10"}});
        QVERIFY(combo->isEnabled());
        combo->setFocus();
        QTest::keyClicks(combo, "5");
        QTest::keyClick(combo, Qt::Key_Down);
        // Alt with Down is Qt's key for opening the drop-down list. The check on view() below
        // covers this key and the click alike.
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        QTest::mouseClick(combo, Qt::LeftButton);
        // One notch of an ordinary wheel, towards the user: Qt counts 120 units a notch, and a
        // negative value moves down the list. QTest has no wheel helper for widgets that this test
        // could call, so the event is built by hand.
        QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(combo, &wheel);
        // Not each style need have a line edit, so typing into it is tried only where one exists.
        if (combo->lineEdit() != nullptr)
            QTest::keyClicks(combo->lineEdit(), "typed");
        QCOMPARE(combo->selectedIndex(), -1);
        QCOMPARE(combo->shownText(), QString());
        QVERIFY(!combo->view()->isVisible());
        combo->setSelectedIndex(2); // the game itself still chooses
        QCOMPARE(combo->shownText(), QString("10"));
        // Both passes use the same name and place, so the first box has to go before the second is
        // made. Deleting a child also takes it out of its parent, so the canvas will not delete it
        // again.
        delete combo;
    }
}

// Locked means read-only but enabled, as with the combo box. The editable box must take a very
// long paste whole: Qt's own line edit stops at 32767 characters by default, and 100000 letters
// would show such a limit.
void ControlsTest::lockedTextBoxIsReadOnlyAndEditableOneTakesAnything() {
    Fixture f;
    TextBox *locked = makeText(
        f.canvas, {.name = "Text1", .text = "0", .place = {0, 0, 2175, 285}, .locked = true});
    locked->setFocus();
    QTest::keyClicks(locked, "123");
    QCOMPARE(locked->text(), QString("0"));
    QVERIFY(locked->isEnabled());

    TextBox *name = makeText(f.canvas, {.name = "Text2", .text = "", .place = {0, 600, 1695, 285}});
    // After the letters come an emoji, two direction marks, a control character and a tab. The
    // checks ask only that the letters arrive complete and first, and leave open what becomes of
    // this tail.
    const QString pasted =
        QString(100000, QChar(u'ж')) + QString::fromUtf8("🙂\u200f\u202e\x01\t");
    // The clipboard belongs to the whole application and often to the desktop, so the test
    // replaces whatever was on it.
    QGuiApplication::clipboard()->setText(pasted);
    name->setFocus();
    QTest::keySequence(name, QKeySequence::Paste);
    QCOMPARE(name->text().size() >= 100000, true);
    QVERIFY(name->text().startsWith(QString(100000, QChar(u'ж'))));
}

// Each row holds a pair that must compare strictly less, so equal keys fail too. The two rows with
// ё would come out the other way round by character codes: small ё lies after е, while capital Ё
// lies before all the other Russian capitals.
void ControlsTest::collationFoldsCaseAndYo_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("case ignored") << "Сергею"
                                  << "соседу";
    QTest::newRow("ё as е, then next letter decides") << "Алёне"
                                                      << "Алеся";
    QTest::newRow("empty first") << ""
                                 << " ";
    QTest::newRow("digits before letters") << "1 000"
                                           << "Барни";
    QTest::newRow("Ёршикову among Е") << "Ежевикиной"
                                      << "Ёршикову";
}

void ControlsTest::collationFoldsCaseAndYo() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QVERIFY(collation::sortKey(before) < collation::sortKey(after));
}

// The image is 480 twips or 32 pixels a side, so the press at (10, 10) is inside it and the
// release at (200, 200) is outside, which makes no click. The other buttons make none either, and
// must not pass to the background.
void ControlsTest::imageClicksOnlyWithTheLeftButtonReleasedOverIt() {
    Fixture f;
    ImageBox *image = makeImage(f.canvas, {.name = "Image1",
                                           .asset = "money-bag",
                                           .pictureSize = {32, 32},
                                           .place = {240, 240, 480, 480}});
    QSignalSpy clicks(image, &ImageBox::clicked);
    QTest::mouseClick(image, Qt::RightButton);
    QTest::mouseClick(image, Qt::MiddleButton);
    QCOMPARE(clicks.count(), 0);
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(200, 200));
    QCOMPARE(clicks.count(), 0);
    QTest::mouseClick(image, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(f.canvas->background.isEmpty());
}

// Only the player's choice is reported, by mouse or by arrow key. Filling and clearing the list
// change its contents and perhaps its current row, yet must not look like a click.
void ControlsTest::listBoxReportsTheChosenEntryByMouseAndKeys() {
    Fixture f;
    ListBox *list = makeList(f.canvas, {.name = "List1", .place = {240, 240, 2775, 3765}});
    QSignalSpy clicks(list, &ListBox::entryClicked);
    list->addEntry("Вот");
    list->addEntry(" ");
    list->addEntry("КЛИКНИТЕ");
    QCOMPARE(clicks.count(), 0);
    QVERIFY(QTest::qWaitForWindowExposed(f.canvas));
    // Item rectangles are given in the coordinates of the viewport, the inner widget that receives
    // a Qt item view's mouse input. The click therefore goes to the viewport and not to the list
    // itself.
    const QRect second = list->visualItemRect(list->item(1));
    windowinput::click(list->viewport(), Qt::LeftButton, second.center());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.last().at(0).toInt(), 1);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(clicks.last().at(0).toInt(), 2);
    const int before = clicks.count();
    list->removeAll();
    QCOMPARE(clicks.count(), before);
}

// The highlight and the reported clicks must agree in each row. A slide from entry 0 to entry 2
// counts as one click on 2, with no report for 0 or for the entry passed on the way, and a slide
// off the entries leaves nothing chosen.
void ControlsTest::listBoxShowsOnlyAChoiceWhoseClickRan_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("released"); // -1: beside every entry
    QTest::addColumn<int>("chosen");   // the highlighted entry, -1 for none
    QTest::addColumn<QList<int>>("clicked");
    QTest::newRow("left click") << Qt::LeftButton << 1 << 1 << 1 << QList<int>{1};
    QTest::newRow("right click") << Qt::RightButton << 1 << 1 << -1 << QList<int>{};
    QTest::newRow("middle click") << Qt::MiddleButton << 2 << 2 << -1 << QList<int>{};
    QTest::newRow("left slid to another entry") << Qt::LeftButton << 0 << 2 << 2 << QList<int>{2};
    QTest::newRow("left slid off the entries") << Qt::LeftButton << 1 << -1 << -1 << QList<int>{};
}

// Mouse input goes to the window, so Qt's grab routes the release to the list where the press
// began; whatever the list shows as chosen has run its click action, once.
void ControlsTest::listBoxShowsOnlyAChoiceWhoseClickRan() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, pressed);
    QFETCH(int, released);
    QFETCH(int, chosen);
    QFETCH(QList<int>, clicked);
    Fixture f;
    ListBox *list = makeList(f.canvas, {.name = "List1", .place = {240, 240, 2775, 3765}});
    for (const char *entry : {"Вот", " ", "КЛИКНИТЕ"})
        list->addEntry(entry);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.canvas));
    QList<int> rows;
    connect(list, &ListBox::entryClicked, [&](int row) { rows << row; });

    QWidget *viewport = list->viewport();
    const QPoint from = list->visualItemRect(list->item(pressed)).center();
    // Beside the entries: below the last one, still inside the list.
    const QPoint to = released >= 0 ? list->visualItemRect(list->item(released)).center()
                                    : QPoint(from.x(), viewport->height() - 3);
    windowinput::press(viewport, button, from);
    // The pointer travels in four equal steps, as a real drag would, since an item view may change
    // its selection on the moves between press and release. The fourth step lands exactly on the
    // target: for a distance of 40 pixels the steps are 10, 20, 30 and 40.
    for (int step = 1; step <= 4; ++step)
        windowinput::move(viewport, from + (to - from) * step / 4);
    windowinput::release(viewport, button, to);
    QCOMPARE(rows, clicked);
    const QList<QListWidgetItem *> highlighted = list->selectedItems();
    // Turns the selection into a row number, with -1 for an empty selection to match the data
    // column.
    QCOMPARE(highlighted.isEmpty() ? -1 : list->row(highlighted.first()), chosen);
}

// In all three rows the action disables its own button; they differ in what it enables afterwards.
// The focus goes to the control just enabled, else past the disabled and the leaving ones to
// "stays", or back to the button itself if it is enabled again.
void ControlsTest::focusOfADisabledButtonIsPlacedAfterTheAction_data() {
    QTest::addColumn<bool>("enablesNext");
    QTest::addColumn<bool>("enablesItselfAgain");
    QTest::addColumn<QString>("focus");
    // Qt itself would hand the focus to "leaves" at the moment "acts" is disabled, every time.
    QTest::newRow("to the control the action enabled") << true << false << "enabled by it";
    QTest::newRow("past the one that leaves the window") << false << false << "stays";
    QTest::newRow("back to itself when enabled again") << false << true << "acts";
}

// Tab order: acts, enabled by it (disabled at first), leaves (a passage), stays.
void ControlsTest::focusOfADisabledButtonIsPlacedAfterTheAction() {
    QFETCH(bool, enablesNext);
    QFETCH(bool, enablesItselfAgain);
    QFETCH(QString, focus);
    Fixture f;
    // The name serves as caption and object name alike, so the journal and the focus checks can
    // name a button directly. The left edges lie 1320 twips apart and the buttons are 1200 wide,
    // which keeps them from overlapping.
    auto button = [&](const char *name, int left) {
        return makeButton(f.canvas,
                          {.name = name, .caption = name, .place = {left, 120, 1200, 600}});
    };
    PushButton *acts = button("acts", 120);
    PushButton *next = button("enabled by it", 1440);
    PushButton *leaves = button("leaves", 2760);
    PushButton *stays = button("stays", 4080);
    ::setTabOrder({acts, next, leaves, stays});
    next->setEnabled(false);
    // Marks the button as one that leads out of the window, so that the focus is not placed on it
    // automatically and a second Space cannot leave the screen by accident.
    setLeavesWindow(leaves);
    QStringList journal;
    connect(acts, &PushButton::activated, [&] {
        acts->setEnabled(false);
        // Written right after the button is disabled and before anything is enabled, to catch
        // where the focus is during the action. It must be nowhere: a stop on another control,
        // however short, would already raise that control's focus signal.
        journal << QString("focus during the action: %1")
                       .arg(f.canvas->focusWidget() ? f.canvas->focusWidget()->objectName()
                                                    : "none");
        if (enablesNext)
            next->setEnabled(true);
        if (enablesItselfAgain)
            acts->setEnabled(true);
    });
    connect(leaves, &PushButton::activated, [&] { journal << "left"; });
    connect(leaves, &PushButton::focusReceived, [&] { journal << "leaves had the focus"; });

    QVERIFY(activate(acts, Activation::Space));
    QCOMPARE(f.canvas->focusWidget()->objectName(), focus);
    // The window's own focus widget and the application's must be the same, or the keys would go
    // somewhere other than the window believes.
    QCOMPARE(QApplication::focusWidget(), f.canvas->focusWidget());
    // Space once more runs what has the focus now, never the control that leaves.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Only the first entry is compared, because in the row where "acts" gets the focus back the
    // second Space runs the action again and adds another line.
    QCOMPARE(journal.first(), "focus during the action: none");
    QVERIFY2(!journal.contains("left") && !journal.contains("leaves had the focus"),
             qPrintable(journal.join(", ")));
}

// Switching on a timer that already runs must not start its countdown afresh, or code that
// switches it on repeatedly could put off the tick for good. tick() gives one tick at once,
// without waiting for the interval.
void ControlsTest::timerSwitchedOnAgainKeepsItsCountdownAndTicksOnDemand() {
    Fixture f;
    Timer *timer = makeTimer(f.canvas, "Timer1", 600);
    QSignalSpy ticks(timer, &Timer::ticked);
    QVERIFY(!timer->isOn());
    QCOMPARE(timer->remainingTime(), -1);
    timer->setOn(true);
    // Real time passes without an event loop, so no tick can come in between: switched on again,
    // the timer still counts down from its first start. A restart would show about 600 left.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    timer->setOn(true);
    QVERIFY(timer->isOn());
    // About 350 ms of the 600 should be left after the sleep of 250. The limit of 400 allows 50 ms
    // for coarse timing and is still far from the 600 a restart would show.
    QVERIFY2(timer->remainingTime() <= 600 - 200,
             qPrintable(QString("%1 ms left").arg(timer->remainingTime())));
    QCOMPARE(ticks.count(), 0);
    timer->setInterval(380);
    QCOMPARE(timer->interval(), 380);
    timer->tick();
    QCOMPARE(ticks.count(), 1);
    timer->setOn(false);
    QVERIFY(!timer->isOn());
}

// The rows follow a scale of 15 twips to a pixel: 10080 / 15 is 672 and 4695 / 15 is 313. 113 / 15
// is about 7.53 and becomes 8, where cutting off the fraction would give 7.
void ControlsTest::twipsBecomeLogicalPixels_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("client width") << 10080 << 672;
    QTest::newRow("narrow client") << 10050 << 670;
    QTest::newRow("rounds up at half") << 113 << 8;
    QTest::newRow("rounds down") << 120 << 8;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("ratings width") << 4695 << 313;
}

void ControlsTest::twipsBecomeLogicalPixels() {
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(twips::toPixels(twips), pixels);
}

// Supplies main() with the application object that widgets need before they can be made. The
// generated .moc file has to be included after it because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"

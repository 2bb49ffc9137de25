// The licence-lost screen: its announcement, its two passages, and the way in from the generator.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "activation.h"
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

// Used for the layout row and again after the passage from the generator, where it is compared
// exactly, including the two blanks after "эфира".
const QString announcement = u"Поздравляю, доигрались ! Вас сняли с эфира  и лишили лицензии. "
                             u"Теперь придётся выбирать ..."_s;
const QString contestCaption =
    u"Можно принять участие в Самом Честном Конкурсе и поохотиться за новой лицензией на вещание "
    u"- и да пребудет с Вами Сила !"_s;
const QString rallyCaption =
    u"... а можно обратиться к остаткам прогрессивной общественности и устроить на Красной площади "
    u"митинг в защиту свободы слова."_s;

} // namespace

class Form2Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithItsLayout_data();
    void opensWithItsLayout();
    void announcementIsCentredWrappedAndOlive();
    void everyTextFitsItsControl_data();
    void everyTextFitsItsControl();
    void buttonsLeaveForTheirScreens_data();
    void buttonsLeaveForTheirScreens();
    void generatorsCommand3PassageLeadsHere();
    void frameCannotCloseTheScreen_data();
    void frameCannotCloseTheScreen();
};

void Form2Test::opensWithItsLayout_data() {
    addLayoutRows({
        {u"Label1"_s, announcement, QString(), u"Verdana"_s, 35, true,
         twips::rect({893, 180, 8295, 2775})},
        {u"Command1"_s, contestCaption, u"Деваться-то некуда..."_s, u"Arial"_s, 19, true,
         twips::rect({480, 3360, 4335, 2175})},
        {u"Command2"_s, rallyCaption, u"Защитим свободу слова!"_s, u"Arial"_s, 19, true,
         twips::rect({5280, 3360, 4335, 2175})},
    });
}

void Form2Test::opensWithItsLayout() {
    verifyLayoutOf(ScreenId::Form2, {twips::size(10080, 5880), commonCaption()});
}

void Form2Test::announcementIsCentredWrappedAndOlive() {
    TestGame t;
    t.shell().openScreen(ScreenId::Form2);
    // The view is a temporary; the label belongs to the screen, so the pointer stays usable while
    // Form2 is open.
    auto *label = LossView(t).announcement();
    // The mask drops the vertical bits, so the comparison fails for any horizontal alignment but
    // centred, whatever the vertical one is.
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(label->wordWrap());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(64, 64, 0));
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    // The contest button comes right before the rally button in the Tab order.
    QCOMPARE(LossView(t).contest()->nextInFocusChain(), LossView(t).rally());
}

void Form2Test::everyTextFitsItsControl_data() {
    QTest::addColumn<QString>("name");
    // The rows give object names alone. The text is read from the live control, so it need not be
    // repeated here.
    QTest::newRow("announcement") << u"Label1"_s;
    QTest::newRow("contest caption") << u"Command1"_s;
    QTest::newRow("rally caption") << u"Command2"_s;
}

void Form2Test::everyTextFitsItsControl() {
    // Wrapped in its control's font, each text stays inside its control.
    QFETCH(QString, name);
    TestGame t;
    t.shell().openScreen(ScreenId::Form2);
    auto *widget = LossView(t).control<QWidget>(name);
    // Label1 is a QLabel, while both commands are PushButtons. A null result here selects the
    // button branch below, so the name in a row must belong to one of these two types.
    const auto *label = qobject_cast<QLabel *>(widget);
    verifyTextFits(widget,
                   label != nullptr ? label->text() : qobject_cast<PushButton *>(widget)->text());
}

void Form2Test::buttonsLeaveForTheirScreens_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Activation>("how");
    QTest::addColumn<ScreenId>("next");
    QTest::newRow("contest by mouse") << u"Command1"_s << Activation::Mouse << ScreenId::Form6;
    QTest::newRow("contest by space") << u"Command1"_s << Activation::Space << ScreenId::Form6;
    QTest::newRow("rally by mouse") << u"Command2"_s << Activation::Mouse << ScreenId::Form5;
    QTest::newRow("rally by Return") << u"Command2"_s << Activation::Return << ScreenId::Form5;
}

void Form2Test::buttonsLeaveForTheirScreens() {
    QFETCH(QString, name);
    QFETCH(Activation, how);
    QFETCH(ScreenId, next);
    TestGame t;
    t.shell().openScreen(ScreenId::Form2);
    // QPointer turns null when the window is destroyed, which lets the test tell a closed window
    // from a deleted one.
    QPointer<ScreenWindow> form2 = t.screen(ScreenId::Form2);
    QVERIFY(activate(LossView(t).control<PushButton>(name), how));

    // Equality with a one-element list covers both halves of the move: the next screen is open and
    // Form2 is gone.
    QCOMPARE(t.shell().openScreens(), std::vector<ScreenId>{next});
    QVERIFY(t.screen(next)->isVisible());
    QCOMPARE(t.programEnds(), 0);
    // Closing hides the window at once but leaves the object alive; it goes away with the deferred
    // deletes flushed next. Reading through form2 is valid up to that point.
    QVERIFY(form2->isClosed() && !form2->isVisible());
    TestGame::flushDeletes();
    QVERIFY(form2.isNull());
    if (next == ScreenId::Form5) // the rally screen opens at the first step of its sequence
        QCOMPARE(RallyView(t).rally()->text(),
                 u"А может, просто возьмём и отсудим лицензию обратно ?"_s);
}

void Form2Test::generatorsCommand3PassageLeadsHere() {
    // The generator's Command3 opens this screen first and closes its own after.
    TestGame t;
    t.start();
    t.shell().openScreen(ScreenId::Form2);
    // The order matters: with Form2 already open, closing Form1 still leaves a screen, so the
    // program does not end and programEnds() stays 0.
    t.shell().closeScreen(ScreenId::Form1);
    QCOMPARE(t.shell().openScreens(), std::vector<ScreenId>{ScreenId::Form2});
    QCOMPARE(t.programEnds(), 0);
    QVERIFY(t.screen(ScreenId::Form2)->isVisible());
    QCOMPARE(LossView(t).announcement()->text(), announcement);
}

void Form2Test::frameCannotCloseTheScreen_data() {
    QTest::addColumn<bool>("byCloseCall");
    // Two ways to ask for closing: false sends a bare QCloseEvent to the window, true calls
    // close(), which also reports whether the window agreed.
    QTest::newRow("close event") << false;
    QTest::newRow("close()") << true;
}

void Form2Test::frameCannotCloseTheScreen() {
    QFETCH(bool, byCloseCall);
    TestGame t;
    t.shell().openScreen(ScreenId::Form2);
    ScreenWindow *window = t.screen(ScreenId::Form2);
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    if (byCloseCall) {
        QVERIFY(!window->close());
    } else {
        // A QCloseEvent starts out accepted, so finding it not accepted proves that the window
        // refused it.
        QCloseEvent event;
        QApplication::sendEvent(window, &event);
        QVERIFY(!event.isAccepted());
    }
    // A refused close must leave the very same window registered, shown and not marked as closed.
    QCOMPARE(t.shell().window(ScreenId::Form2), window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isClosed());
    QCOMPARE(t.programEnds(), 0);
}

QTEST_MAIN(Form2Test)
#include "tst_form2.moc"

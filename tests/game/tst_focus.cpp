// Where the keyboard focus goes on the real screens when an action disables the focused button
// or the whole screen: after the action, to a control that is enabled then and does not leave
// the screen, and back to where it was when a disabled screen reacts again.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "activation.h"
#include "pushbutton.h"
#include "screenviews.h"
#include "testgame.h"
#include "timer.h"
#include "windowinput.h"

#include <QApplication>

Q_DECLARE_METATYPE(ScreenId)

class FocusTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deskKeepsItsFocusThroughTheRatings_data();
    void deskKeepsItsFocusThroughTheRatings();
    void verdictHandsTheFocusToFindingRatingAndShare();
    void marketHandsTheFocusToTheHunt();
};

void FocusTest::deskKeepsItsFocusThroughTheRatings_data() {
    QTest::addColumn<Activation>("open");
    QTest::addColumn<Activation>("close");
    QTest::newRow("mouse, mouse") << Activation::Mouse << Activation::Mouse;
    QTest::newRow("space, space") << Activation::Space << Activation::Space;
    QTest::newRow("Return, mouse") << Activation::Return << Activation::Mouse;
}

// After "закрыть" the desk shows exactly what it showed before: the focus is on "Рейтинги".
void FocusTest::deskKeepsItsFocusThroughTheRatings() {
    QFETCH(Activation, open);
    QFETCH(Activation, close);
    TestGame t;
    t.start();
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    QVERIFY(QTest::qWaitForWindowExposed(form1));
    auto *ratings = DeskView(t).ratings();
    QVERIFY(ratings != nullptr);
    if (open == Activation::Mouse)
        windowinput::click(ratings);
    else
        QVERIFY(activate(ratings, open));
    QVERIFY(t.shell().isOpen(ScreenId::Form7));
    QVERIFY(!form1->isEnabled());

    auto *closeButton = RatingsView(t).close();
    QVERIFY(closeButton != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(closeButton->window()));
    if (close == Activation::Mouse)
        windowinput::click(closeButton);
    else
        QVERIFY(activate(closeButton, close));
    QVERIFY(!t.shell().isOpen(ScreenId::Form7));
    QVERIFY(form1->isEnabled());
    QCOMPARE(form1->focusWidget(), static_cast<QWidget *>(ratings));
    QVERIFY(QTest::qWaitForWindowActive(form1));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ratings));
}

// The verdict disables its own button; the focus goes to "узнать рейтинг и долю", so a second
// space asks for new figures instead of closing the screen.
void FocusTest::verdictHandsTheFocusToFindingRatingAndShare() {
    TestGame t;
    t.start();
    windowinput::click(DeskView(t).ratings());
    ScreenWindow *form7 = t.screen(ScreenId::Form7);
    QVERIFY(form7 != nullptr);
    auto *figures = RatingsView(t).findRating();
    auto *critics = RatingsView(t).askCritics();
    QVERIFY(activate(figures, Activation::Space));
    QVERIFY(critics->isEnabled());
    QVERIFY(activate(critics, Activation::Space));
    QVERIFY(!critics->isEnabled());
    QCOMPARE(form7->focusWidget(), static_cast<QWidget *>(figures));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(figures));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(t.shell().isOpen(ScreenId::Form7));
    QVERIFY(critics->isEnabled()); // new figures, so the critics can be asked again
}

// "Выйти на рынок..." disables itself and enables the offer buttons in one action; the focus goes
// to "В бой !", so a second space starts the hunt instead of leaving for the rally.
void FocusTest::marketHandsTheFocusToTheHunt() {
    TestGame t;
    t.shell().openScreen(ScreenId::Form6);
    ScreenWindow *form6 = t.screen(ScreenId::Form6);
    auto *market = HuntView(t).market();
    auto *hunt = HuntView(t).hunt();
    QVERIFY(activate(market, Activation::Space));
    QVERIFY(!market->isEnabled());
    QCOMPARE(form6->focusWidget(), static_cast<QWidget *>(hunt));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(hunt));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(t.shell().isOpen(ScreenId::Form6));
    QVERIFY(!t.shell().isOpen(ScreenId::Form5));
    QVERIFY(form6->findChild<Timer *>("Timer1")->isOn());
}

QTEST_MAIN(FocusTest)
#include "tst_focus.moc"

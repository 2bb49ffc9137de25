// The whole game through real widgets on a scripted random source: the contest branch from the
// boss's desk to the victory and a new game, and the rally branch to the end of the program.
// At every moment exactly one screen is open (or Form1 disabled under Form7), and no closed
// screen is touched again.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenviews.h"
#include "testgame.h"

#include "combobox.h"
#include "listbox.h"
#include "optionbutton.h"
#include "picturebox.h"
#include "pushbutton.h"
#include "timer.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

// Counts events that reach a widget of a screen that was already closed.
class ClosedScreenWatch : public QObject {
public:
    ClosedScreenWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~ClosedScreenWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    int touches = 0;
    QStringList what;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget == nullptr)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Timer:
        case QEvent::Show:
        case QEvent::FocusIn:
            if (const auto *screen = qobject_cast<ScreenWindow *>(widget->window());
                screen != nullptr && screen->isClosed()) {
                ++touches;
                what << widget->objectName() + QString::number(int(event->type()));
            }
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

class EndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void contestBranchWinsAndStartsANewGameWithTheCountCarriedOver();
    void rallyBranchEndsTheProgram();

private:
    void expectOpen(TestGame &t, std::vector<ScreenId> screens);
};

void EndToEndTest::expectOpen(TestGame &t, std::vector<ScreenId> screens) {
    QCOMPARE(t.shell().openScreens(), screens);
    for (ScreenId id : screens) {
        ScreenWindow *window = t.screen(id);
        QVERIFY(window->isVisible());
        const bool underRatings = id == ScreenId::Form1 && screens.size() == 2;
        QCOMPARE(window->isEnabled(), !underRatings);
    }
    QCOMPARE(t.programEnds(), 0);
}

void EndToEndTest::contestBranchWinsAndStartsANewGameWithTheCountCarriedOver() {
    ClosedScreenWatch watch;
    TestGame t;
    t.start();
    expectOpen(t, {ScreenId::Form1});

    // A look at the ratings in between: Form1 waits, disabled, under Form7.
    leftClick(DeskView(t).ratings());
    expectOpen(t, {ScreenId::Form1, ScreenId::Form7});
    t.random().script({pickValue(17, 41), 0.5f, 0.5f});
    leftClick(RatingsView(t).findRating());
    leftClick(RatingsView(t).close());
    expectOpen(t, {ScreenId::Form1});

    // Twenty orders, none of them a special combination, then the 21st press ends the career.
    for (int press = 1; press <= 20; ++press) {
        t.random().script({pickValue(press, 53), pickValue(0, 55), pickValue(press, 52)});
        leftClick(DeskView(t).generator());
        expectOpen(t, {ScreenId::Form1});
    }
    QCOMPARE(t.game().generatorMemory().pressCount, qint16(20));
    QPointer<ScreenWindow> firstDesk = t.screen(ScreenId::Form1);
    leftClick(DeskView(t).generator());
    expectOpen(t, {ScreenId::Form2});
    QVERIFY(firstDesk.isNull() || !firstDesk->isVisible());

    // The contest: two catches of 50 000 000 make exactly 100 000 000.
    leftClick(LossView(t).contest());
    expectOpen(t, {ScreenId::Form6});
    const int largest = 20; // "50 000 000", the last of the 21 amounts
    t.random().script({pickValue(largest, 21), pickValue(3, 20)});
    leftClick(HuntView(t).market());
    for (int catchNo = 0; catchNo < 2; ++catchNo) {
        leftClick(HuntView(t).hunt());
        t.random().script({pickValue(7, 30)});
        HuntView(t).bagTimer()->tick();
        if (catchNo == 0)
            t.random().script({pickValue(largest, 21), pickValue(0, 19)});
        leftClick(HuntView(t).bag());
        expectOpen(t, {ScreenId::Form6});
    }
    QCOMPARE(HuntView(t).capital()->text(), QStringLiteral("100000000"));
    auto *shareholders = HuntView(t).shareholderList();
    QVERIFY(shareholders->isVisible());
    QTest::mouseClick(shareholders->viewport(), Qt::LeftButton, {},
                      shareholders->visualItemRect(shareholders->item(0)).center());
    expectOpen(t, {ScreenId::Form3});

    // The chase at the highest speed, and the catch.
    leftClick(ChaseView(t).option(3));
    leftClick(ChaseView(t).start());
    t.random().script({pickValue(30, 49)});
    ChaseView(t).jumpTimer()->tick();
    const int seedsBeforeCatch = t.random().seeds();
    leftClick(ChaseView(t).licence());
    QCOMPARE(t.random().seeds(), seedsBeforeCatch + 1);
    expectOpen(t, {ScreenId::Form4});

    // "Эфир !": a new game on a fresh desk, whose first press ends the career at once.
    leftClick(WinView(t).onAir());
    expectOpen(t, {ScreenId::Form1});
    QCOMPARE(DeskView(t).persons()->entryCount(), 55);
    QCOMPARE(t.game().generatorMemory().pressCount, qint16(21));
    leftClick(DeskView(t).generator());
    expectOpen(t, {ScreenId::Form2});
    QCOMPARE(t.game().generatorMemory().pressCount, qint16(22));

    TestGame::flushDeletes();
    QVERIFY2(watch.touches == 0, qPrintable(watch.what.join(u',')));
    QCOMPARE(t.random().underruns(), 0);
}

void EndToEndTest::rallyBranchEndsTheProgram() {
    ClosedScreenWatch watch;
    TestGame t;
    t.start();
    leftClick(DeskView(t).speakOut());
    expectOpen(t, {ScreenId::Form2});
    leftClick(LossView(t).rally());
    expectOpen(t, {ScreenId::Form5});
    auto *sequence = RallyView(t).rally();
    leftClick(sequence);
    leftClick(sequence);
    expectOpen(t, {ScreenId::Form5});
    leftClick(sequence);
    QCOMPARE(t.programEnds(), 1);
    QVERIFY(t.shell().openScreens().empty());
    TestGame::flushDeletes();
    QCOMPARE(watch.touches, 0);
}

QTEST_MAIN(EndToEndTest)
#include "tst_endtoend.moc"

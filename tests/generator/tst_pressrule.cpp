// The 20-press rule alone: the press count and the press that ends a career.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/pressrule.h"

#include <QTest>

#include <limits>

using namespace generator;

// Checks how a press count grows and when it ends a career. countedPress gives the count after a
// press, and pressEndsTheCareer judges that new count, so counting has to come first. One test
// checks single steps, the other repeats both calls from a starting count until the career ends.
class PressRuleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachPressCountsOnceAndTheTwentyFirstEndsTheCareer_data();
    void eachPressCountsOnceAndTheTwentyFirstEndsTheCareer();
    void aVisitEndsAtThePressThatMakesTwentyOne_data();
    void aVisitEndsAtThePressThatMakesTwentyOne();
};

void PressRuleTest::eachPressCountsOnceAndTheTwentyFirstEndsTheCareer_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("ends");
    constexpr int top = std::numeric_limits<qint16>::max();
    QTest::newRow("the first press of the run") << 0 << 1 << false;
    QTest::newRow("the nineteenth") << 18 << 19 << false;
    QTest::newRow("the twentieth, the last order") << 19 << 20 << false;
    QTest::newRow("the twenty-first") << 20 << 21 << true;
    QTest::newRow("a press after the twenty-first") << 21 << 22 << true;
    // With top at 32767, this row goes from 32766 to 32767 and the next stays at 32767. A wrap to
    // a negative count would fall below 21.
    QTest::newRow("the press that reaches the top") << top - 1 << top << true;
    QTest::newRow("a press at the top stays there") << top << top << true;
}

void PressRuleTest::eachPressCountsOnceAndTheTwentyFirstEndsTheCareer() {
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, ends);
    const qint16 counted = countedPress(static_cast<qint16>(before));
    QCOMPARE(int(counted), after);
    QCOMPARE(pressEndsTheCareer(counted), ends);
}

void PressRuleTest::aVisitEndsAtThePressThatMakesTwentyOne_data() {
    // The count a visit of the desk starts with, and the press of that visit that ends the
    // career when nothing else ends it earlier.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("endingPress");
    QTest::newRow("a fresh run") << 0 << 21;
    // 5 + 16 = 21: presses made before the visit still count.
    QTest::newRow("a career ended by hand after 5 presses") << 5 << 16;
    QTest::newRow("after 19 presses") << 19 << 2;
    QTest::newRow("after 20 presses") << 20 << 1;
    QTest::newRow("after the rule has fired") << 21 << 1;
    QTest::newRow("at the top of the count") << int(std::numeric_limits<qint16>::max()) << 1;
}

void PressRuleTest::aVisitEndsAtThePressThatMakesTwentyOne() {
    QFETCH(int, start);
    QFETCH(int, endingPress);
    qint16 count = static_cast<qint16>(start);
    int press = 0;
    do {
        count = countedPress(count);
        // The count comes before the check, so a start of 21 or more still takes one press. The
        // limit of 100 stops the loop if the rule never fires; no row expects 100, so the
        // comparison then fails.
        ++press;
    } while (!pressEndsTheCareer(count) && press < 100);
    QCOMPARE(press, endingPress);
}

QTEST_GUILESS_MAIN(PressRuleTest)
#include "tst_pressrule.moc"

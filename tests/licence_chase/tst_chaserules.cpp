// The chase's rules: the speed of each answer and the cells of the licence and the taunt.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametexts.h"
#include "licence_chase/chaserules.h"

#include <QTest>

#include <algorithm>
#include <set>
#include <utility>

using namespace Qt::Literals::StringLiterals;

// Checks the tables and formulas that the chase is built on, without a window: what each of the
// three answers sets, and where a draw n puts the licence and the taunt. One n serves both
// controls but goes through different divisors, so they move in different patterns. Known rows pin
// the formulas first, then loops over all draws below cellCount check the set of cells as a whole.
class ChaseRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachAnswerSetsItsIntervalAndTaunt_data();
    void eachAnswerSetsItsIntervalAndTaunt();
    void anIndexPlacesTheLicenceAndTheTaunt_data();
    void anIndexPlacesTheLicenceAndTheTaunt();
    void theLicenceReachesFortyNineCellsOfSevenRowsAndNineColumns();
    void bothControlsStayAboveTheQuestionInsideTheClientArea();
    void theTauntTakesTwentyFiveRowsAndFiveColumns();
};

// Captions are written out here, while intervals and taunts come from the shared game texts. The
// index counts from 0 and the row's name from 1, so index 0 is reported as Option1.
void ChaseRulesTest::eachAnswerSetsItsIntervalAndTaunt_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("taunt");
    const QString captions[] = {u"Бубенцов - Наш Президент !!!"_s,
                                u"Кто, кто ... а что поделаешь ?"_s,
                                u"Крошка Цахес, aka Ошибка 2000"_s};
    for (int option = 0; option < 3; ++option)
        QTest::addRow("Option%d", option + 1)
            << option << captions[option] << gametexts::chaseIntervals[option]
            << gametexts::taunts[option];
}

void ChaseRulesTest::eachAnswerSetsItsIntervalAndTaunt() {
    QFETCH(int, option);
    QFETCH(QString, caption);
    QFETCH(int, interval);
    QFETCH(QString, taunt);
    const licence_chase::Speed &speed = licence_chase::speeds()[static_cast<std::size_t>(option)];
    QCOMPARE(speed.caption, caption);
    QCOMPARE(speed.intervalMs, interval);
    QCOMPARE(speed.taunt, taunt);
}

// The licence stands at left 200 + 1040 * (n % 9) and top 200 + 670 * (n / 7), the taunt at left
// 200 + 1100 * (n % 5) and top 200 + 130 * (n / 2). For n = 47 that is column 2 and row 6, so 2280
// and 4220, and for the taunt column 2 and row 23, so 2400 and 3190.
void ChaseRulesTest::anIndexPlacesTheLicenceAndTheTaunt_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("licenceLeft");
    QTest::addColumn<int>("licenceTop");
    QTest::addColumn<int>("tauntLeft");
    QTest::addColumn<int>("tauntTop");
    QTest::newRow("first index") << 0 << 200 << 200 << 200 << 200;
    QTest::newRow("one") << 1 << 1240 << 200 << 1300 << 200;
    QTest::newRow("end of the first row of seven") << 6 << 6440 << 200 << 1300 << 590;
    QTest::newRow("second row, eighth column") << 7 << 7480 << 870 << 2400 << 590;
    QTest::newRow("last column") << 8 << 8520 << 870 << 3500 << 720;
    QTest::newRow("column wraps at nine") << 9 << 200 << 870 << 4600 << 720;
    QTest::newRow("next to last") << 47 << 2280 << 4220 << 2400 << 3190;
    QTest::newRow("last index") << 48 << 3320 << 4220 << 3500 << 3320;
}

void ChaseRulesTest::anIndexPlacesTheLicenceAndTheTaunt() {
    QFETCH(int, n);
    QFETCH(int, licenceLeft);
    QFETCH(int, licenceTop);
    QFETCH(int, tauntLeft);
    QFETCH(int, tauntTop);
    QCOMPARE(licence_chase::licenceCell(n), (licence_chase::Cell{licenceLeft, licenceTop}));
    QCOMPARE(licence_chase::tauntCell(n), (licence_chase::Cell{tauntLeft, tauntTop}));
}

// Seven draws share a row and the columns repeat only after nine, so no two draws meet in one
// cell: 49 of the 63 cells are used. The top row has the draws 0 to 6, which end at column 6, left
// 6440.
void ChaseRulesTest::theLicenceReachesFortyNineCellsOfSevenRowsAndNineColumns() {
    std::set<std::pair<int, int>> cells;
    std::set<int> lefts;
    std::set<int> tops;
    for (int n = 0; n < licence_chase::cellCount; ++n) {
        const licence_chase::Cell cell = licence_chase::licenceCell(n);
        cells.insert({cell.left, cell.top});
        lefts.insert(cell.left);
        tops.insert(cell.top);
    }
    QCOMPARE(cells.size(), std::size_t{49});
    QCOMPARE(lefts, (std::set<int>{200, 1240, 2280, 3320, 4360, 5400, 6440, 7480, 8520}));
    QCOMPARE(tops, (std::set<int>{200, 870, 1540, 2210, 2880, 3550, 4220}));
    // Of the top row, the two rightmost columns are never reached.
    QVERIFY(!cells.contains({7480, 200}));
    QVERIFY(!cells.contains({8520, 200}));
}

void ChaseRulesTest::bothControlsStayAboveTheQuestionInsideTheClientArea() {
    constexpr int licenceWidth = 1335, licenceHeight = 495;
    constexpr int tauntWidth = 4095, tauntHeight = 1215;
    // The maxima over all draws are compared with exact numbers, so a changed step, divisor or
    // cell count shows up here. The licence reaches 8520 + 1335 = 9855 to the right, the taunt
    // 3320 + 1215 = 4535 downwards.
    int licenceRight = 0, licenceBottom = 0, tauntRight = 0, tauntBottom = 0;
    for (int n = 0; n < licence_chase::cellCount; ++n) {
        licenceRight = std::max(licenceRight, licence_chase::licenceCell(n).left + licenceWidth);
        licenceBottom = std::max(licenceBottom, licence_chase::licenceCell(n).top + licenceHeight);
        tauntRight = std::max(tauntRight, licence_chase::tauntCell(n).left + tauntWidth);
        tauntBottom = std::max(tauntBottom, licence_chase::tauntCell(n).top + tauntHeight);
    }
    QCOMPARE(licenceRight, 9855);
    QCOMPARE(licenceBottom, 4715);
    QCOMPARE(tauntRight, 8695);
    QCOMPARE(tauntBottom, 4535);
}

// Two draws share each taunt row, and the last draw, 48, has one to itself: 49 draws make 25 rows,
// from 200 to 200 + 24 * 130 = 3320.
void ChaseRulesTest::theTauntTakesTwentyFiveRowsAndFiveColumns() {
    std::set<int> lefts;
    std::set<int> tops;
    for (int n = 0; n < licence_chase::cellCount; ++n) {
        lefts.insert(licence_chase::tauntCell(n).left);
        tops.insert(licence_chase::tauntCell(n).top);
    }
    QCOMPARE(lefts, (std::set<int>{200, 1300, 2400, 3500, 4600}));
    // With the number of rows and both ends fixed, the set need not be written out.
    QCOMPARE(tops.size(), std::size_t{25});
    QCOMPARE(*tops.begin(), 200);
    QCOMPARE(*tops.rbegin(), 3320);
}

QTEST_MAIN(ChaseRulesTest)
#include "tst_chaserules.moc"

// The hunt's rules without widgets: the bag's grid, the jump interval, reading and adding money.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "investor_hunt/huntrules.h"

#include <QRect>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

using namespace Qt::Literals::StringLiterals;

// Checks the hunt's free functions one by one: the bag's cell for a draw, the jump interval for an
// amount, the reading and adding of money, the shareholder's line and the two lists of texts. The
// fixture holds no state, so the tests can run in any order. Qt Test calls the slot with the
// `_data` suffix first and then runs its namesake once for each row, and QFETCH takes the columns
// by name, so a column's name and type must match in both.
class HuntRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bagCellTakesRowsByFivesAndColumnsBySixes_data();
    void bagCellTakesRowsByFivesAndColumnsBySixes();
    void everyDrawHasACellOfItsOwnInsideTheFieldAwayFromTheAntiDiagonal();
    void jumpIntervalFollowsTheOfferedAmount_data();
    void jumpIntervalFollowsTheOfferedAmount();
    void amountsAreReadWithTheirGroupBlanksIgnored_data();
    void amountsAreReadWithTheirGroupBlanksIgnored();
    void capitalGrowsAsPlainDigits_data();
    void capitalGrowsAsPlainDigits();
    void shareholderEntryJoinsInvestorAndAmount_data();
    void shareholderEntryJoinsInvestorAndAmount();
    void amountsRiseInDigitGroupsOfThree();
    void investorsAreTwentyNamesEachEndingInOneBlank();
};

// Rows follow left = 200 + 770 * (n % 6) and top = 200 + 695 * (n / 5), with integer division. For
// n = 17 the column is 5 and the row is 3, which gives 4050 and 2285. The rows at 4, 5 and 6 show
// that a new row begins one draw before the columns wrap.
void HuntRulesTest::bagCellTakesRowsByFivesAndColumnsBySixes_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("first") << 0 << 200 << 200;
    QTest::newRow("end of the first row") << 4 << 3280 << 200;
    QTest::newRow("second row starts in the last column") << 5 << 4050 << 895;
    QTest::newRow("second row wraps to the first column") << 6 << 200 << 895;
    QTest::newRow("middle") << 17 << 4050 << 2285;
    QTest::newRow("last row") << 25 << 970 << 3675;
    QTest::newRow("last") << 29 << 4050 << 3675;
}

void HuntRulesTest::bagCellTakesRowsByFivesAndColumnsBySixes() {
    QFETCH(int, n);
    QFETCH(int, left);
    QFETCH(int, top);
    QCOMPARE(investor_hunt::bagCell(n), QPoint(left, top));
}

// Six rows by six columns make 36 cells, but only 30 draws exist. Row k holds the draws 5k to 5k +
// 4, whose remainders by 6 pass over exactly one column, 5 - k. Row 1 has the draws 5 to 9 in
// columns 5, 0, 1, 2 and 3, so column 4 stays empty.
void HuntRulesTest::everyDrawHasACellOfItsOwnInsideTheFieldAwayFromTheAntiDiagonal() {
    const int tops[] = {200, 895, 1590, 2285, 2980, 3675};
    const int lefts[] = {200, 970, 1740, 2510, 3280, 4050};
    const QRect field(120, 120, 4455, 4095); // Shape1, in twips
    std::set<std::pair<int, int>> cells;     // (row, column)
    for (int n = 0; n < 30; ++n) {
        const QPoint cell = investor_hunt::bagCell(n);
        // A coordinate that is not in the table makes std::find return the end, so the index
        // becomes 6 and the check below fails with the draw's number.
        const auto row = std::find(std::begin(tops), std::end(tops), cell.y()) - std::begin(tops);
        const auto column =
            std::find(std::begin(lefts), std::end(lefts), cell.x()) - std::begin(lefts);
        QVERIFY2(row < 6 && column < 6, qPrintable(u"n = %1"_s.arg(n)));
        // The whole 480 by 480 square must fit, not just its corner. The farthest one ends at 4530
        // and 4155, inside the field's 4575 and 4215.
        QVERIFY(field.contains(QRect(cell, QSize(480, 480))));
        cells.insert({static_cast<int>(row), static_cast<int>(column)});
    }
    // A set drops duplicates, so a size of 30 proves that no two draws share a cell.
    QCOMPARE(cells.size(), std::size_t{30});
    for (int k = 0; k < 6; ++k)
        QVERIFY2(!cells.contains({k, 5 - k}), qPrintable(u"row %1"_s.arg(k)));
}

void HuntRulesTest::jumpIntervalFollowsTheOfferedAmount_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("interval");
    // The interval has three steps: 700 up to 10, 600 from 100 to 10 000 000, and 380 from 20 000
    // 000 on. Both sides of each step are listed, so a limit moved past a listed amount fails the
    // row that names it.
    const std::pair<const char16_t *, int> table[] = {
        {u"1", 700},          {u"5", 700},          {u"10", 700},         {u"100", 600},
        {u"500", 600},        {u"1 000", 600},      {u"5 000", 600},      {u"10 000", 600},
        {u"50 000", 600},     {u"100 000", 600},    {u"200 000", 600},    {u"300 000", 600},
        {u"400 000", 600},    {u"500 000", 600},    {u"1 000 000", 600},  {u"5 000 000", 600},
        {u"10 000 000", 600}, {u"20 000 000", 380}, {u"30 000 000", 380}, {u"40 000 000", 380},
        {u"50 000 000", 380},
    };
    for (const auto &[amount, interval] : table) {
        const QString text = QString::fromUtf16(amount);
        QTest::newRow(qPrintable(text)) << text << interval;
    }
}

void HuntRulesTest::jumpIntervalFollowsTheOfferedAmount() {
    QFETCH(QString, amount);
    QFETCH(int, interval);
    QCOMPARE(investor_hunt::jumpInterval(amount), interval);
}

// Two spellings go through one reader: offered amounts with blanks between their groups, and the
// capital as bare digits. Both must give the same kind of number, or they could not be added.
void HuntRulesTest::amountsAreReadWithTheirGroupBlanksIgnored_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("one digit") << u"1"_s << 1;
    QTest::newRow("one group blank") << u"1 000"_s << 1000;
    QTest::newRow("two group blanks") << u"50 000 000"_s << 50000000;
    QTest::newRow("capital zero") << u"0"_s << 0;
    QTest::newRow("capital complete") << u"100000000"_s << 100000000;
    QTest::newRow("largest capital") << u"950000000"_s << 950000000;
}

void HuntRulesTest::amountsAreReadWithTheirGroupBlanksIgnored() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(investor_hunt::readWholeNumber(text), value);
}

// The sum drops the blanks of the amount, so that it can serve as the capital of the next
// addition. Nothing caps it at 100000000: one more catch of 1 gives 100000001.
void HuntRulesTest::capitalGrowsAsPlainDigits_data() {
    QTest::addColumn<QString>("capital");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("sum");
    QTest::newRow("first catch") << u"0"_s << u"1 000"_s << u"1000"_s;
    QTest::newRow("completes the sum") << u"50000000"_s << u"50 000 000"_s << u"100000000"_s;
    QTest::newRow("past the sum") << u"100000000"_s << u"1"_s << u"100000001"_s;
    QTest::newRow("nineteen of the largest") << u"900000000"_s << u"50 000 000"_s << u"950000000"_s;
}

void HuntRulesTest::capitalGrowsAsPlainDigits() {
    QFETCH(QString, capital);
    QFETCH(QString, amount);
    QFETCH(QString, sum);
    QCOMPARE(investor_hunt::addToCapital(capital, amount), sum);
}

// The blank before the dash is the one that ends the investor's name. Without it the name and the
// dash would touch, and a second one would show as a double gap.
void HuntRulesTest::shareholderEntryJoinsInvestorAndAmount_data() {
    QTest::addColumn<QString>("investor");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("entry");
    QTest::newRow("one word") << u"Газпром "_s << u"1 000"_s << u"Газпром - $ 1 000"_s;
    QTest::newRow("two words") << u"Остап Бендер "_s << u"50 000 000"_s
                               << u"Остап Бендер - $ 50 000 000"_s;
}

void HuntRulesTest::shareholderEntryJoinsInvestorAndAmount() {
    QFETCH(QString, investor);
    QFETCH(QString, amount);
    QFETCH(QString, entry);
    QCOMPARE(investor_hunt::shareholderEntry(investor, amount), entry);
}

void HuntRulesTest::amountsRiseInDigitGroupsOfThree() {
    // The box keeps the amounts as they come, smallest first: not the order a sorted list would
    // give their texts ("1 000" before "10"). Each is written in groups of three digits.
    const QStringList &amounts = investor_hunt::amountTexts();
    QCOMPARE(amounts.size(), 21);
    // The first group has one to three digits and no leading zero, and each later group is one
    // blank and exactly three digits. "1 000" matches, "1000" and "01 000" do not.
    const QRegularExpression grouped(u"^[1-9][0-9]{0,2}( [0-9]{3})*$"_s);
    // Starting at 0 forces the first amount to be positive. After the loop this holds the last and
    // largest amount, which the capital check multiplies in 64 bits so that the check itself
    // cannot overflow: 19 * 50 000 000 = 950 000 000, below 2 147 483 648.
    qint32 before = 0;
    for (const QString &amount : amounts) {
        QVERIFY2(grouped.match(amount).hasMatch(), qPrintable(amount));
        const qint32 value = investor_hunt::readWholeNumber(amount);
        QVERIFY2(value > before, qPrintable(amount));
        before = value;
    }
    // At most 19 catches of the largest stay within a signed 32-bit capital.
    QVERIFY(qint64{before} * 19 < qint64{1} << 31);
}

void HuntRulesTest::investorsAreTwentyNamesEachEndingInOneBlank() {
    const QStringList &investors = investor_hunt::investorTexts();
    QCOMPARE(investors.size(), 20);
    QCOMPARE(investors.first(), u"Барни Уэзерби "_s);
    QCOMPARE(investors.last(), u"Шпаковский "_s);
    for (const QString &investor : investors) {
        // Exactly one closing blank, because the shareholder's line is built on it.
        QVERIFY2(investor.endsWith(u' ') && !investor.endsWith(u"  "_s), qPrintable(investor));
        QVERIFY(!investor.startsWith(u' '));
    }
}

QTEST_MAIN(HuntRulesTest)
#include "tst_huntrules.moc"

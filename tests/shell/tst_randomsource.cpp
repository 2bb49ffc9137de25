// The shared random source: draws in [0, 1), picks by floor(r * n), re-seeding from the clock.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "randomsource.h"
#include "scriptedrandom.h"

#include <QTest>

#include <set>

class RandomSourceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pickIsFloorOfDrawTimesCount_data();
    void pickIsFloorOfDrawTimesCount();
    void drawsOutsideTheUnitIntervalAreKeptInside();
    void differentClockReadingsGiveDifferentSequences();
    void sameClockReadingRepeatsTheSequence();
    void mixingDrawsStayInRangeAndCoverEveryPick();
};

void RandomSourceTest::pickIsFloorOfDrawTimesCount_data() {
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("index");
    QTest::newRow("zero") << 0.0f << 53 << 0;
    QTest::newRow("just below one") << 0.99999994f << 53 << 52;
    QTest::newRow("band edge") << 0.5f << 2 << 1;
    QTest::newRow("one entry") << 0.7f << 1 << 0;
    QTest::newRow("scripted middle") << pickValue(36, 55) << 55 << 36;
    QTest::newRow("count below one counts as one") << 0.9f << 0 << 0;
    // The draws right at the edges of the bands of floor(r x n), for the game's list sizes: the
    // largest draw below 1, and, for each count whose bands can be missed, the first draw below a
    // band edge k / n whose product r x n, rounded to single precision, already reads k (the
    // product needs more than the 24 bits of a float there). The pick must keep such a draw in the
    // band below; the draw one step above lies in band k; the draw one step below is clear of
    // the edge either way.
    const auto row = [](const char *what, int n, float r, int index) {
        QTest::addRow("n = %d: %s", n, what) << r << n << index;
    };
    for (int n : {2, 13, 20, 21, 30, 41, 49, 52, 53, 55})
        row("largest draw below 1", n, 0x1.fffffep-1f, n - 1);
    // The ratings' 41 programmes.
    row("just below 5/41, rounds up in single", 41, 0x1.f3831ep-4f, 4);
    row("one step above it", 41, 0x1.f38320p-4f, 5);
    row("one step below it", 41, 0x1.f3831cp-4f, 4);
    row("just below 10/41, rounds up in single", 41, 0x1.f3831ep-3f, 9);
    row("just below 35/41, rounds up in single", 41, 0x1.b512bap-1f, 34);
    // The licence chase's 49 cells.
    row("just below 5/49, rounds up in single", 49, 0x1.a1f58cp-4f, 4);
    row("one step above it", 49, 0x1.a1f58ep-4f, 5);
    row("one step below it", 49, 0x1.a1f58ap-4f, 4);
    row("just below 17/49, rounds up in single", 49, 0x1.6343eap-2f, 16);
    // The generator's 52 endings, 53 openings and 55 persons.
    row("just below 41/52, rounds up in single", 52, 0x1.93b13ap-1f, 40);
    row("one step above it", 52, 0x1.93b13cp-1f, 41);
    row("just below 35/53, rounds up in single", 53, 0x1.521cfap-1f, 34);
    row("one step above it", 53, 0x1.521cfcp-1f, 35);
    row("one step below it", 53, 0x1.521cf8p-1f, 34);
    row("just below 47/53, rounds up in single", 53, 0x1.c609a8p-1f, 46);
    row("just below 25/55, rounds up in single", 55, 0x1.d1745cp-2f, 24);
    row("one step above it", 55, 0x1.d1745ep-2f, 25);
    row("just below 50/55, rounds up in single", 55, 0x1.d1745cp-1f, 49);
}

void RandomSourceTest::pickIsFloorOfDrawTimesCount() {
    QFETCH(float, r);
    QFETCH(int, n);
    QFETCH(int, index);
    ScriptedRandom random = makeScriptedRandom();
    random.engine->script({r});
    QCOMPARE(random.source->randomPick(n), index);
}

void RandomSourceTest::drawsOutsideTheUnitIntervalAreKeptInside() {
    ScriptedRandom random = makeScriptedRandom();
    random.engine->script({1.0f, -0.5f, 2.0f});
    QVERIFY(random.source->nextRandom() < 1.0f);
    QCOMPARE(random.source->nextRandom(), 0.0f);
    QCOMPARE(random.source->randomPick(30), 29);
}

void RandomSourceTest::differentClockReadingsGiveDifferentSequences() {
    float now = 36000.25f;
    RandomSource source(std::make_unique<MixingEngine>(), [&now] { return now; });
    source.reseedFromClock();
    const float first = source.nextRandom();
    now = 36000.5f;
    source.reseedFromClock();
    QVERIFY(source.nextRandom() != first);
}

void RandomSourceTest::sameClockReadingRepeatsTheSequence() {
    RandomSource source(std::make_unique<MixingEngine>(), [] { return 100.0f; });
    source.reseedFromClock();
    const float a = source.nextRandom();
    const float b = source.nextRandom();
    source.reseedFromClock();
    QCOMPARE(source.nextRandom(), a);
    QCOMPARE(source.nextRandom(), b);
}

void RandomSourceTest::mixingDrawsStayInRangeAndCoverEveryPick() {
    RandomSource source(std::make_unique<MixingEngine>(), [] { return 1.5f; });
    source.reseedFromClock();
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const float r = source.nextRandom();
        QVERIFY(r >= 0.0f && r < 1.0f);
        seen.insert(static_cast<int>(r * 49));
    }
    QCOMPARE(seen.size(), std::size_t{49});
}

QTEST_MAIN(RandomSourceTest)
#include "tst_randomsource.moc"

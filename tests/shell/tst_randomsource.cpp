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

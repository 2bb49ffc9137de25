// The rally sequence's rules: its three states in order, each known by its caption alone.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametexts.h"
#include "licence_loss/rallysequence.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using licence_loss::RallyState;

// Two table-driven tests check the rally's states in both directions: from a state to its texts,
// and from a caption back to its state. Qt Test runs each _data slot before the slot of the same
// name, whose body then runs once for each row. The expected captions come from gametexts, so a
// caption changed on one side only fails here.
Q_DECLARE_METATYPE(RallyState)

class RallySequenceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statesFollowInTheOrderOfTheSequence_data();
    void statesFollowInTheOrderOfTheSequence();
    void captionStandsForItsStateOnlyWhenExact_data();
    void captionStandsForItsStateOnlyWhenExact();
};

void RallySequenceTest::statesFollowInTheOrderOfTheSequence_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<RallyState>("state");
    QTest::newRow("rally") << 0 << RallyState::Rally;
    QTest::newRow("court lost") << 1 << RallyState::CourtLost;
    QTest::newRow("farewell") << 2 << RallyState::Farewell;
}

void RallySequenceTest::statesFollowInTheOrderOfTheSequence() {
    QFETCH(int, step);
    QFETCH(RallyState, state);
    const licence_loss::RallyStateTexts &texts = licence_loss::rallyTexts(state);
    QCOMPARE(texts.state, state);
    QCOMPARE(texts.caption.toString(), gametexts::rallyCaptions.at(step));
    QVERIFY(!texts.tooltip.isEmpty());
    // The lookup by state and the position in the list must agree: step 1 has to be CourtLost both
    // ways.
    QCOMPARE(licence_loss::rallyStates.at(static_cast<std::size_t>(step)).state, state);
}

// The expected numbers serve both as caption indexes and as the enum's values, so reordering
// either breaks the rows.
void RallySequenceTest::captionStandsForItsStateOnlyWhenExact_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("state"); // -1: no state
    const QStringList &captions = gametexts::rallyCaptions;
    QTest::newRow("rally") << captions[0] << 0;
    QTest::newRow("court lost") << captions[1] << 1;
    QTest::newRow("farewell") << captions[2] << 2;
    QTest::newRow("letter case") << u"а может, просто возьмём и отсудим лицензию обратно ?"_s << -1;
    QTest::newRow("ё written as е")
        << u"А может, просто возьмем и отсудим лицензию обратно ?"_s << -1;
    // Differs from the farewell caption only by its last character, so a lookup that trimmed its
    // input would fail here.
    QTest::newRow("trailing blank") << captions[2] + u' ' << -1;
    QTest::newRow("blank before the question mark dropped")
        << u"Легальные средства борьбы за правду исчерпаны. Ну что, в подполье?"_s << -1;
    QTest::newRow("the rally's other text") << gametexts::courtLostText << -1;
    QTest::newRow("empty") << QString() << -1;
}

void RallySequenceTest::captionStandsForItsStateOnlyWhenExact() {
    QFETCH(QString, caption);
    QFETCH(int, state);
    const std::optional<RallyState> found = licence_loss::rallyStateOf(caption);
    // For -1 this demands an empty result; the guard below then keeps the empty optional from
    // being dereferenced.
    QCOMPARE(found.has_value(), state >= 0);
    if (found)
        QCOMPARE(static_cast<int>(*found), state);
}

QTEST_MAIN(RallySequenceTest)
#include "tst_rallysequence.moc"

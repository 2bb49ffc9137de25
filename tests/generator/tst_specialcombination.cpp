// The rule of the fatal person and ending pairs, alone, by exact comparison.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/phraselists.h"
#include "generator/specialcombination.h"

#include <QTest>

#include <set>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace generator;

// Checks which person and ending pairs isSpecialCombination calls fatal. The table test passes it
// strings written out here, including near misses, and so does not depend on the lists. The last
// test runs it over the real lists and compares the index pairs it finds, which ties the strings
// of the rule to the entries an order can be made from.
class SpecialCombinationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pairDecidesTheCareer_data();
    void pairDecidesTheCareer();
    void exactlySixPairsOfTheListsAreFatal();
};

void SpecialCombinationTest::pairDecidesTheCareer_data() {
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("fatal");
    const QString grachikov = u"Родиону Грачикову"_s;
    const QString rakitina = u"Полине Ракитиной"_s;
    const QString khryun = u"Хрюну Моржову"_s;
    const QString daytime = u" тянуть лямку дневных новостей ..."_s;
    const QString morning = u" резвиться в утренних новостях !"_s;
    const QString accent = u" осваивать питерское произношение !"_s;
    const QString kitchen = u" завсегдатайничать у Хрюна на кухне !"_s;

    QTest::newRow("case 1") << grachikov << daytime << true;
    QTest::newRow("case 2") << grachikov << morning << true;
    QTest::newRow("case 3") << rakitina << daytime << true;
    QTest::newRow("case 4") << rakitina << morning << true;
    QTest::newRow("case 5") << rakitina << accent << true;
    QTest::newRow("case 6") << khryun << kitchen << true;
    // An empty person is fatal whatever the ending is, even an empty one or one found in no list.
    QTest::newRow("case 7, any ending")
        << QString() << u" биться до последнего патрона !"_s << true;
    QTest::newRow("case 7, empty ending") << QString() << QString() << true;
    QTest::newRow("case 7, typed ending") << QString() << u"что угодно"_s << true;

    // Both halves occur in fatal pairs, but not together. The three persons and four endings above
    // give 12 pairs, of which only 6 are fatal, so testing person and ending separately would be
    // wrong.
    QTest::newRow("Грачиков with the accent") << grachikov << accent << false;
    QTest::newRow("Хрюн with the daytime news") << khryun << daytime << false;
    QTest::newRow("Ракитина in Хрюн's kitchen") << rakitina << kitchen << false;
    // mid(1) drops only the leading blank. This row and the ones after it fail if the rule trims,
    // folds case or treats ё as е.
    QTest::newRow("ending without its leading blank") << khryun << kitchen.mid(1) << false;
    QTest::newRow("ending with a capital")
        << khryun << u" Завсегдатайничать у Хрюна на кухне !"_s << false;
    QTest::newRow("ending with a trailing blank") << rakitina << morning + u' ' << false;
    QTest::newRow("ending with two leading blanks") << grachikov << u' ' + daytime << false;
    QTest::newRow("person in lower case") << u"хрюну Моржову"_s << kitchen << false;
    QTest::newRow("person with a trailing blank") << khryun + u' ' << kitchen << false;
    QTest::newRow("person with ё for е") << u"Полинё Ракитиной"_s << morning << false;
    QTest::newRow("blank person is not empty") << u" "_s << kitchen << false;
    // Only an empty person matches every ending; an empty ending has no such effect.
    QTest::newRow("special person, empty ending") << khryun << QString() << false;
}

void SpecialCombinationTest::pairDecidesTheCareer() {
    QFETCH(QString, person);
    QFETCH(QString, ending);
    QFETCH(bool, fatal);
    QCOMPARE(isSpecialCombination(person, ending), fatal);
}

void SpecialCombinationTest::exactlySixPairsOfTheListsAreFatal() {
    const QStringList &persons = generator::persons();
    const QStringList &endings = generator::endings();
    std::set<std::pair<int, int>> fatal;
    // Tries all 55 × 52 = 2860 pairs. An empty entry among the persons would add 52 fatal pairs at
    // once.
    for (int p = 0; p < persons.size(); ++p)
        for (int e = 0; e < endings.size(); ++e)
            if (isSpecialCombination(persons.at(p), endings.at(e)))
                fatal.insert({p, e});
    // Each pair is person index, then ending index: {51, 10} is Хрюну Моржову with the kitchen
    // ending. Comparing whole sets catches a missing pair as well as an extra one, and the order
    // written here does not matter.
    const std::set<std::pair<int, int>> expected = {{36, 46}, {36, 38}, {32, 46},
                                                    {32, 38}, {32, 22}, {51, 10}};
    QCOMPARE(fatal, expected);
}

QTEST_APPLESS_MAIN(SpecialCombinationTest)
#include "tst_specialcombination.moc"

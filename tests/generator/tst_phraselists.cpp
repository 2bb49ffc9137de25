// The generator's three lists: their sizes, the entries the rules name, the seams of an order
// and the sorted order the boxes keep.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "collation.h"
#include "generator/phraselists.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Checks the phrase lists by exact text, so that an order can be made by joining opening, person
// and ending with nothing in between. Three data slots fill tables of rows, and Qt Test runs the
// slot of the same name without _data once for each row; the other slots read the lists directly.
// The slots share no state of their own and may run in any order. The macro registers the pointer
// type with the meta-type system, which addColumn needs before a list can travel in a row.
Q_DECLARE_METATYPE(const QStringList *)

class PhraseListsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsHoldTheirNumberOfEntries();
    void namedEntriesSitAtTheirIndexes_data();
    void namedEntriesSitAtTheirIndexes();
    void everyEntryHasTheBlanksItsSeamNeeds();
    void firstEntriesJoinIntoOneOrderWithOneSpaceAtEachSeam();
    void ordersKeepTheBlanksInsideTheirEndings_data();
    void ordersKeepTheBlanksInsideTheirEndings();
    void eachListIsInTheGamesSortedOrder_data();
    void eachListIsInTheGamesSortedOrder();
};

void PhraseListsTest::listsHoldTheirNumberOfEntries() {
    // The last valid indexes are therefore 52, 54 and 51, the ones the "last" rows below use. An
    // entry added or removed also shifts every later index, including those in the expected pairs
    // of tst_specialcombination.cpp.
    QCOMPARE(generator::openings().size(), 53);
    QCOMPARE(generator::persons().size(), 55);
    QCOMPARE(generator::endings().size(), 52);
}

void PhraseListsTest::namedEntriesSitAtTheirIndexes_data() {
    QTest::addColumn<const QStringList *>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    // Rows carry the address of the list itself, so the accessors must return references that
    // outlive the data slot.
    const QStringList *openings = &generator::openings();
    const QStringList *persons = &generator::persons();
    const QStringList *endings = &generator::endings();
    QTest::newRow("first opening") << openings << 0 << u"... а разве, например, легко "_s;
    QTest::newRow("opening with ё") << openings << 17 << u"Звёзды велят "_s;
    QTest::newRow("last opening") << openings << 52 << u"Эх, не судьба "_s;
    QTest::newRow("first person") << persons << 0 << u"Алёне Гречишниковой"_s;
    QTest::newRow("person with capital Ё") << persons << 3 << u"Валерию Ёршикову"_s;
    // Persons 32, 36 and 51 and endings 10, 22, 38 and 46 take part in fatal pairs. Their spelling
    // here must stay equal to the strings in tst_specialcombination.cpp.
    QTest::newRow("Полине Ракитиной") << persons << 32 << u"Полине Ракитиной"_s;
    QTest::newRow("Родиону Грачикову") << persons << 36 << u"Родиону Грачикову"_s;
    QTest::newRow("neighbour in lower case") << persons << 40 << u"соседу Генке"_s;
    QTest::newRow("puppet Степан") << persons << 42 << u"Степану Капусте"_s;
    QTest::newRow("Хрюну Моржову") << persons << 51 << u"Хрюну Моржову"_s;
    QTest::newRow("last person") << persons << 54 << u"Ярославу Переплётову"_s;
    QTest::newRow("first ending") << endings << 0 << u" биться до последнего патрона !"_s;
    QTest::newRow("ending 4 with quotes")
        << endings << 4 << u" вести программу \"Итоги\" в новом году !"_s;
    QTest::newRow("ending 6 with trailing blank")
        << endings << 6 << u" делать заметки для мемуаров ! "_s;
    QTest::newRow("ending 7 with two blanks")
        << endings << 7 << u" добиваться  гармонии эроса и дискурса !"_s;
    QTest::newRow("ending 9 with quotes")
        << endings << 9 << u" жить по указке программы \"Пультократ\" !"_s;
    QTest::newRow("Хрюн's kitchen") << endings << 10 << u" завсегдатайничать у Хрюна на кухне !"_s;
    QTest::newRow("St Petersburg accent")
        << endings << 22 << u" осваивать питерское произношение !"_s;
    QTest::newRow("ending 23 with quotes")
        << endings << 23 << u" оценивать честность \"Гэллапа\" !"_s;
    QTest::newRow("morning news") << endings << 38 << u" резвиться в утренних новостях !"_s;
    QTest::newRow("daytime news") << endings << 46 << u" тянуть лямку дневных новостей ..."_s;
    QTest::newRow("ending 47 with quotes")
        << endings << 47 << u" участвовать в \"Предсказании погоды\" !"_s;
    QTest::newRow("last ending") << endings << 51 << u" читать статейки Зинаиды Крапивиной !"_s;
}

void PhraseListsTest::namedEntriesSitAtTheirIndexes() {
    QFETCH(const QStringList *, list);
    QFETCH(int, index);
    QFETCH(QString, text);
    // The comparison is exact, so a changed blank, quote mark, capital or ё fails the row.
    // QStringList::at needs an index below the size of the list.
    QCOMPARE(list->at(index), text);
}

void PhraseListsTest::everyEntryHasTheBlanksItsSeamNeeds() {
    for (const QString &opening : generator::openings()) {
        // An empty opening already fails here, and QVERIFY2 leaves the slot on failure, so front()
        // below has a character to read.
        QVERIFY2(opening.endsWith(u' ') && !opening.endsWith(u"  "_s), qPrintable(opening));
        QVERIFY2(!opening.front().isSpace(), qPrintable(opening));
    }
    for (const QString &person : generator::persons()) {
        // Must come before the next check, because front() and back() need a character. A person
        // carries no outer blanks: the opening and the ending each bring the one for their seam.
        QVERIFY2(!person.isEmpty(), "an empty person");
        QVERIFY2(!person.front().isSpace() && !person.back().isSpace(), qPrintable(person));
    }
    for (const QString &ending : generator::endings())
        QVERIFY2(ending.startsWith(u' ') && !ending.startsWith(u"  "_s), qPrintable(ending));
    // Only ending 6 carries a blank after its last word.
    int trailing = 0;
    // The loop above has shown that each ending starts with a blank, so back() has a character.
    // This counts endings, not blanks; the row for ending 6 fixes which one it is and that it has
    // a single blank.
    for (const QString &ending : generator::endings())
        trailing += ending.back().isSpace() ? 1 : 0;
    QCOMPARE(trailing, 1);
}

void PhraseListsTest::firstEntriesJoinIntoOneOrderWithOneSpaceAtEachSeam() {
    // The blank after "легко" belongs to the opening and the one before "биться" to the ending, so
    // a separator added here would double both.
    const QString order =
        generator::openings().front() + generator::persons().front() + generator::endings().front();
    QCOMPARE(order,
             u"... а разве, например, легко Алёне Гречишниковой биться до последнего патрона !"_s);
}

void PhraseListsTest::ordersKeepTheBlanksInsideTheirEndings_data() {
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("order");
    QTest::newRow("two blanks inside")
        << 7 << u"Эх, не судьба Яне Дудочкиной добиваться  гармонии эроса и дискурса !"_s;
    QTest::newRow("blank after the exclamation mark")
        << 6 << u"Эх, не судьба Яне Дудочкиной делать заметки для мемуаров ! "_s;
}

void PhraseListsTest::ordersKeepTheBlanksInsideTheirEndings() {
    QFETCH(int, ending);
    QFETCH(QString, order);
    // Opening 52 and person 53 stay fixed while the ending varies. Trimming the joined text would
    // break the row for ending 6, and collapsing runs of blanks would break the one for ending 7.
    QCOMPARE(generator::openings().at(52) + generator::persons().at(53) +
                 generator::endings().at(ending),
             order);
}

void PhraseListsTest::eachListIsInTheGamesSortedOrder_data() {
    QTest::addColumn<const QStringList *>("list");
    QTest::newRow("openings") << &generator::openings();
    QTest::newRow("persons") << &generator::persons();
    QTest::newRow("endings") << &generator::endings();
}

void PhraseListsTest::eachListIsInTheGamesSortedOrder() {
    QFETCH(const QStringList *, list);
    // Strictly ascending keys: the order is the sorted boxes' own, and no entry is doubled.
    for (qsizetype i = 1; i < list->size(); ++i) {
        // Comparing neighbours is enough, since ascending order carries over: 53 openings take 52
        // comparisons. Two different texts with equal keys fail as well. On failure the message
        // shows both entries.
        QVERIFY2(collation::sortKey(list->at(i - 1)) < collation::sortKey(list->at(i)),
                 qPrintable(list->at(i - 1) + u" / "_s + list->at(i)));
    }
}

QTEST_APPLESS_MAIN(PhraseListsTest)
#include "tst_phraselists.moc"

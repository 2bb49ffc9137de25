// The entries behind the combo boxes, grown past the size of one storage block: the order, the
// rows seen by the views and the removals must be those of one plain sorted list.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "collation.h"
#include "sortedlistmodel.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Names in a scrambled but fixed order, with repeats and with upper and lower case and ё, so
// that equal keys meet across block boundaries.
QStringList scrambledNames(int count) {
    const QStringList stems{"ёлке", "Елене", "соседу", "Степану", "алёне", "Алене", ""};
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const int scrambled = (i * 7919) % count;
        names << stems[scrambled % stems.size()] + QString::number(scrambled % 997);
    }
    return names;
}

// What a plain sorted list holds after the same additions: each after its equals.
QStringList sortedReference(const QStringList &added) {
    QStringList reference;
    for (const QString &name : added) {
        const QString key = collation::sortKey(name);
        const auto place = std::upper_bound(
            reference.begin(), reference.end(), key,
            [](const QString &k, const QString &e) { return k < collation::sortKey(e); });
        reference.insert(place, name);
    }
    return reference;
}

QStringList rowByRow(const SortedListModel &model) {
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.data(model.index(row)).toString();
    return rows;
}

} // namespace

class SortedListModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void manyAddedEntriesKeepTheOrderOfOnePlainList_data();
    void manyAddedEntriesKeepTheOrderOfOnePlainList();
    void equalKeysKeepTheOrderOfAdditionAcrossBlocks();
    void eachAdditionReportsTheRowItLandsOn();
    void removalsAcrossBlocksLeaveThePlainListsRows();
    void unsortedEntriesStayInTheirOrderPastOneBlock();
};

void SortedListModelTest::manyAddedEntriesKeepTheOrderOfOnePlainList_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("inBulk");
    QTest::newRow("within one block, one by one") << 300 << false;
    QTest::newRow("many blocks, one by one") << 5000 << false;
    QTest::newRow("many blocks, in bulk") << 5000 << true;
}

void SortedListModelTest::manyAddedEntriesKeepTheOrderOfOnePlainList() {
    QFETCH(int, count);
    QFETCH(bool, inBulk);
    const QStringList added = scrambledNames(count);
    SortedListModel model(true);
    if (inBulk) {
        model.addEntries(added);
    } else {
        for (const QString &name : added)
            model.addEntry(name);
    }
    const QStringList reference = sortedReference(added);
    QCOMPARE(model.count(), count);
    QCOMPARE(model.texts(), reference);
    QCOMPARE(rowByRow(model), reference);
}

void SortedListModelTest::equalKeysKeepTheOrderOfAdditionAcrossBlocks() {
    // "алена" in every mix of upper and lower case, with е and with ё: one key, 64 texts.
    QStringList sameKey;
    for (int variant = 0; variant < 64; ++variant) {
        QString text = variant & 32 ? u"алёна"_s : u"алена"_s;
        for (int letter = 0; letter < 5; ++letter)
            if (variant & (1 << letter))
                text[letter] = text[letter].toUpper();
        sameKey << text;
    }
    SortedListModel model(true);
    model.addEntry(u"Яне"_s);
    QStringList added;
    for (int i = 0; i < 2000; ++i) {
        added << sameKey[(i * 37) % sameKey.size()];
        model.addEntry(added.last());
    }
    added << u"Яне"_s;
    QCOMPARE(model.texts(), added);
}

void SortedListModelTest::eachAdditionReportsTheRowItLandsOn() {
    SortedListModel model(true);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    const QStringList added = scrambledNames(2000);
    for (const QString &name : added) {
        const int row = model.addEntry(name);
        QCOMPARE(model.text(row), name);
        QCOMPARE(inserted.last().at(1).toInt(), row);
        if (row + 1 < model.count()) // the entry after it sorts strictly later
            QVERIFY(collation::sortKey(name) < collation::sortKey(model.text(row + 1)));
    }
}

void SortedListModelTest::removalsAcrossBlocksLeaveThePlainListsRows() {
    SortedListModel model(true);
    const QStringList added = scrambledNames(3000);
    model.addEntries(added);
    QStringList reference = sortedReference(added);
    // First, last, middle and scattered rows, until the list is empty, then growing again.
    int step = 0;
    while (model.count() > 0) {
        const int row = step % 3 == 0   ? 0
                        : step % 3 == 1 ? model.count() - 1
                                        : (step * 331) % model.count();
        model.removeEntry(row);
        reference.removeAt(row);
        if (step % 97 == 0)
            QCOMPARE(rowByRow(model), reference);
        ++step;
    }
    QCOMPARE(model.rowCount(), 0);
    model.removeEntry(0); // nothing to remove: nothing happens
    model.addEntry(u"Яне"_s);
    QCOMPARE(model.texts(), QStringList{u"Яне"_s});
}

void SortedListModelTest::unsortedEntriesStayInTheirOrderPastOneBlock() {
    SortedListModel model(false);
    const QStringList added = scrambledNames(1500);
    for (const QString &name : added)
        model.addEntry(name);
    QCOMPARE(rowByRow(model), added);
    model.removeAll();
    QCOMPARE(model.count(), 0);
    model.addEntries(added);
    QCOMPARE(model.texts(), added);
}

QTEST_MAIN(SortedListModelTest)
#include "tst_sortedlistmodel.moc"

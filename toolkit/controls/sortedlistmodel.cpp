// Binary search for the insertion point, over blocks and then inside one; every text kept beside
// its sort key.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sortedlistmodel.h"

#include "collation.h"

#include <algorithm>

// Entries live in a vector of blocks, with a parallel vector of the row each block starts at. A
// row is found by searching those first rows, an entry's place by searching the keys. Adding asks
// insertionPlace and hands the result to insertAt, which splits a block grown too large; removal
// drops a block left empty. Blocks, first rows and count have to change together, between the
// model's begin and end calls.
SortedListModel::SortedListModel(bool sorted, QObject *parent)
    : QAbstractListModel(parent), m_sorted(sorted) {}

std::pair<std::size_t, std::size_t> SortedListModel::locate(int row) const {
    // Finds the first block starting past the row and steps back one: with first rows 0, 256 and
    // 400, row 300 stops at 400 and gives block 1, offset 44. The row must lie between 0 and
    // count() - 1.
    const auto after = std::upper_bound(m_firstRows.begin(), m_firstRows.end(), row);
    const auto block = static_cast<std::size_t>(after - m_firstRows.begin()) - 1;
    return {block, static_cast<std::size_t>(row - m_firstRows[block])};
}

const QString &SortedListModel::text(int row) const {
    const auto [block, offset] = locate(row);
    return m_blocks[block][offset].text;
}

std::pair<std::size_t, std::size_t> SortedListModel::insertionPlace(const QString &key) const {
    if (m_blocks.empty())
        return {0, 0};
    // Unsorted entries all have empty keys, so the end is taken without a search.
    if (!m_sorted)
        return {m_blocks.size() - 1, m_blocks.back().size()};
    // The first block whose last key is greater takes the entry; past all of them, the last.
    auto block =
        std::upper_bound(m_blocks.begin(), m_blocks.end(), key,
                         [](const QString &k, const Block &b) { return k < b.back().key; });
    if (block == m_blocks.end())
        --block;
    const auto place = std::upper_bound(block->begin(), block->end(), key,
                                        [](const QString &k, const Entry &e) { return k < e.key; });
    return {static_cast<std::size_t>(block - m_blocks.begin()),
            static_cast<std::size_t>(place - block->begin())};
}

int SortedListModel::insertAt(std::size_t block, std::size_t offset, Entry entry) {
    if (m_blocks.empty()) {
        m_blocks.emplace_back();
        m_firstRows.push_back(0);
    }
    Block &into = m_blocks[block];
    into.insert(into.begin() + static_cast<std::ptrdiff_t>(offset), std::move(entry));
    const int row = m_firstRows[block] + static_cast<int>(offset);
    // Blocks after this one now start one row further on.
    for (std::size_t later = block + 1; later < m_firstRows.size(); ++later)
        ++m_firstRows[later];
    ++m_count;
    if (into.size() > maxBlock) {
        // Halve the full block; the second half becomes a block of its own.
        const auto half = into.begin() + static_cast<std::ptrdiff_t>(into.size() / 2);
        Block second(std::make_move_iterator(half), std::make_move_iterator(into.end()));
        into.erase(half, into.end());
        // Taken after the erase, when only the first half is left: a block of 513 starting at row
        // 1000 keeps 256 entries, and the second, with 257, starts at 1256.
        const int secondRow = m_firstRows[block] + static_cast<int>(into.size());
        // This may move the blocks in memory, so the reference into must not be used afterwards.
        // The row returned stays right, as a split changes no entry's row.
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(block) + 1,
                        std::move(second));
        m_firstRows.insert(m_firstRows.begin() + static_cast<std::ptrdiff_t>(block) + 1, secondRow);
    }
    return row;
}

int SortedListModel::addEntry(const QString &text) {
    QString key = m_sorted ? collation::sortKey(text) : QString();
    const auto [block, offset] = insertionPlace(key);
    // beginInsertRows needs the row before anything changes, so it is worked out ahead of insertAt
    // by the same sum. An empty list has no first row to read yet.
    const int row = m_blocks.empty() ? 0 : m_firstRows[block] + static_cast<int>(offset);
    beginInsertRows({}, row, row);
    insertAt(block, offset, Entry{text, std::move(key)});
    endInsertRows();
    return row;
}

void SortedListModel::addEntries(const QStringList &texts) {
    if (texts.isEmpty())
        return;
    // One reset covers the whole batch instead of a notice per entry; persistent indexes into the
    // model do not survive it.
    beginResetModel();
    for (const QString &text : texts) {
        QString key = m_sorted ? collation::sortKey(text) : QString();
        const auto [block, offset] = insertionPlace(key);
        insertAt(block, offset, Entry{text, std::move(key)});
    }
    endResetModel();
}

void SortedListModel::removeEntry(int row) {
    if (row < 0 || row >= count())
        return;
    beginRemoveRows({}, row, row);
    const auto [block, offset] = locate(row);
    Block &from = m_blocks[block];
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(offset));
    for (std::size_t later = block + 1; later < m_firstRows.size(); ++later)
        --m_firstRows[later];
    --m_count;
    // insertionPlace reads the last key of the blocks it searches, so an empty one may not stay.
    if (from.empty()) {
        m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(block));
        m_firstRows.erase(m_firstRows.begin() + static_cast<std::ptrdiff_t>(block));
    }
    endRemoveRows();
}

void SortedListModel::removeAll() {
    if (m_count == 0)
        return;
    beginResetModel();
    m_blocks.clear();
    m_firstRows.clear();
    m_count = 0;
    endResetModel();
}

QStringList SortedListModel::texts() const {
    QStringList all;
    all.reserve(count());
    for (const Block &block : m_blocks)
        for (const Entry &entry : block)
            all << entry.text;
    return all;
}

int SortedListModel::rowCount(const QModelIndex &parent) const {
    // The list is flat: only the invalid root index has rows.
    return parent.isValid() ? 0 : count();
}

QVariant SortedListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text(index.row());
    return {};
}

Qt::ItemFlags SortedListModel::flags(const QModelIndex &index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

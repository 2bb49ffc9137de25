// The entries of a combo box: optionally kept in the game's sorted order, cheap to grow.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QString>

#include <utility>
#include <vector>

class SortedListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit SortedListModel(bool sorted, QObject *parent = nullptr);

    bool isSorted() const { return m_sorted; }

    // Adds at the sorted place (after equal entries) or, unsorted, at the end; returns the row.
    int addEntry(const QString &text);
    void addEntries(const QStringList &texts);
    void removeEntry(int row);
    void removeAll();

    int count() const { return m_count; }
    const QString &text(int row) const;
    QStringList texts() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Entry {
        QString text;
        QString key;
    };
    // The entries in their order, cut into blocks of at most maxBlock entries, none empty: an
    // insertion moves the entries of one block, not of the whole list, so a staff list grown
    // name by name to 100 000 entries costs n log n in all instead of n squared.
    using Block = std::vector<Entry>;
    static constexpr std::size_t maxBlock = 512;

    // The block holding the row, and the row's place in it.
    std::pair<std::size_t, std::size_t> locate(int row) const;
    // Where an entry with this key goes: after every entry whose key is not greater.
    std::pair<std::size_t, std::size_t> insertionPlace(const QString &key) const;
    int insertAt(std::size_t block, std::size_t offset, Entry entry);

    bool m_sorted;
    std::vector<Block> m_blocks;
    std::vector<int> m_firstRows; // the row of each block's first entry
    int m_count = 0;
};

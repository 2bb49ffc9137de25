// The entries of a combo box: optionally kept in the game's sorted order, cheap to grow.
#pragma once

#include <QAbstractListModel>
#include <QString>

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

    int count() const { return static_cast<int>(m_entries.size()); }
    const QString &text(int row) const { return m_entries[static_cast<std::size_t>(row)].text; }
    QStringList texts() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Entry {
        QString text;
        QString key;
    };
    int insertionRow(const QString &key) const;

    bool m_sorted;
    std::vector<Entry> m_entries;
};

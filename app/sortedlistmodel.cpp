// Binary search for the insertion point; the texts live in one vector beside their sort keys.
#include "sortedlistmodel.h"

#include "collation.h"

#include <algorithm>

// Serves a vector of text and key pairs to Qt views as a flat list. In a sorted model the key
// computed from the text picks the row; otherwise entries go to the end with an empty key. Changes
// are bracketed by begin and end calls, which keep attached views in step with the vector.
SortedListModel::SortedListModel(bool sorted, QObject *parent)
    : QAbstractListModel(parent), m_sorted(sorted) {}

// Needs m_entries ordered by key. For keys a, b, b, c a new b gets row 3, after its equals.
int SortedListModel::insertionRow(const QString &key) const {
    const auto place = std::upper_bound(m_entries.begin(), m_entries.end(), key,
                                        [](const QString &k, const Entry &e) { return k < e.key; });
    return static_cast<int>(place - m_entries.begin());
}

int SortedListModel::addEntry(const QString &text) {
    QString key = m_sorted ? collation::sortKey(text) : QString();
    const int row = m_sorted ? insertionRow(key) : count();
    // Views must hear of the row before the vector changes.
    beginInsertRows({}, row, row);
    m_entries.insert(m_entries.begin() + row, Entry{text, std::move(key)});
    endInsertRows();
    return row;
}

void SortedListModel::addEntries(const QStringList &texts) {
    if (texts.isEmpty())
        return;
    // One reset stands in for a signal per text, but views lose their selection and current index.
    beginResetModel();
    for (const QString &text : texts) {
        QString key = m_sorted ? collation::sortKey(text) : QString();
        const int row = m_sorted ? insertionRow(key) : count();
        // Inserted at once, because the next search relies on an ordered vector.
        m_entries.insert(m_entries.begin() + row, Entry{text, std::move(key)});
    }
    endResetModel();
}

void SortedListModel::removeEntry(int row) {
    if (row < 0 || row >= count())
        return;
    beginRemoveRows({}, row, row);
    m_entries.erase(m_entries.begin() + row);
    endRemoveRows();
}

void SortedListModel::removeAll() {
    if (m_entries.empty())
        return;
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

QStringList SortedListModel::texts() const {
    QStringList all;
    all.reserve(count());
    for (const Entry &entry : m_entries)
        all << entry.text;
    return all;
}

int SortedListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant SortedListModel::data(const QModelIndex &index, int role) const {
    // text() indexes without a range check, so the row is tested here.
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

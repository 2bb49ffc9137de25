// Combo boxes: drop-down with an edit field or simple style, sorted or not, locked or not.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

class SortedListModel;

enum class ComboStyle {
    DropDown, // an edit field with a drop-down list
    Simple,   // only the text line shows; no drop-down button
};

class ComboBox : public QComboBox {
    Q_OBJECT

public:
    ComboBox(ComboStyle style, bool sorted, bool locked, QWidget *parent = nullptr);

    bool isLocked() const { return m_locked; }
    bool isSortedList() const;

    int entryCount() const;
    QString entry(int row) const;
    QStringList entries() const;
    // A sorted box puts the entry at its place, after equal ones; an unsorted one at the end.
    void addEntry(const QString &text);
    void addEntries(const QStringList &texts);
    void removeEntry(int row);
    void removeAll();

    // The selected entry, or -1 when none is selected.
    int selectedIndex() const { return currentIndex(); }
    // Selecting shows the entry's text and replaces anything typed into the edit field.
    void setSelectedIndex(int row);

    QString shownText() const;
    // The empty text leaves no entry selected.
    void setShownText(const QString &text);

    // Where a simple box draws its shown text, inside its frame.
    QRect shownTextRect() const;

    void showPopup() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void keepNoSelection(bool hadSelection, const QString &editText);
    // A text set by the game reads from its start, however long, as a fresh edit field does.
    void showInEditField(const QString &text);

    ComboStyle m_style;
    bool m_locked;
    SortedListModel *m_model;
};

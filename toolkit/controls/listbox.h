// List boxes: entries added at the end; choosing an entry, by a click or by keys, runs the click
// action. An entry shows as chosen only when its click action ran: a right or middle click
// chooses nothing, and a left press slid to another entry chooses the one it is released on.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

class ListBox : public QListWidget {
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr);

    void addEntry(const QString &text);
    void removeAll();
    int entryCount() const { return count(); }
    QStringList entries() const;

signals:
    void entryClicked(int row);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void choose(int row);

    bool m_takingFocus = false;
    bool m_mouseHeld = false;
    int m_chosenBeforePress = -1;
};

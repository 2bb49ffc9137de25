// List box: a chosen entry, also the one already current, reports a click; what the mouse only
// passed over is no choice.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "listbox.h"

#include "fixedwindow.h"

#include <QMouseEvent>

ListBox::ListBox(QWidget *parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QListWidget::currentRowChanged, this, &ListBox::choose);
}

void ListBox::addEntry(const QString &text) {
    addItem(text);
}

void ListBox::removeAll() {
    const QSignalBlocker quiet(this); // emptying the list is no choice of the player's
    clear();
}

QStringList ListBox::entries() const {
    QStringList all;
    for (int i = 0; i < count(); ++i)
        all << item(i)->text();
    return all;
}

void ListBox::focusInEvent(QFocusEvent *event) {
    // Qt makes the first entry current when the focus arrives by Tab or because the focused
    // button was disabled; the player has chosen nothing, so that is no click.
    m_takingFocus = true;
    QListWidget::focusInEvent(event);
    m_takingFocus = false;
}

void ListBox::mousePressEvent(QMouseEvent *event) {
    event->accept();
    // Only the left button chooses; the others neither highlight nor run anything.
    if (event->button() != Qt::LeftButton || m_mouseHeld)
        return;
    // A mouse choice is made by the click, on the release over an entry, so that the action
    // (which may close the screen) runs after the last event of the click.
    m_mouseHeld = true;
    const QList<QListWidgetItem *> chosen = selectedItems();
    m_chosenBeforePress = chosen.isEmpty() ? -1 : row(chosen.first());
    QListWidget::mousePressEvent(event);
}

void ListBox::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !m_mouseHeld)
        return;
    QListWidget::mouseReleaseEvent(event);
    // The entry under the pointer at the release is the choice, wherever the press began; a
    // release beside every entry chooses nothing and leaves the list as it was.
    const int released = indexAt(event->position().toPoint()).row();
    const int target = released >= 0 ? released : m_chosenBeforePress;
    if (target >= 0)
        setCurrentRow(target, QItemSelectionModel::ClearAndSelect);
    else
        clearSelection();
    m_mouseHeld = false;
    if (released >= 0)
        choose(released);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent *event) {
    // The second press of a double click is a press like the first.
    mousePressEvent(event);
}

void ListBox::choose(int row) {
    if (row < 0 || m_takingFocus || m_mouseHeld || windowIsGone(this) || !isVisible())
        return;
    const ActionScope scope(this);
    emit entryClicked(row);
}

// List box: a chosen entry, also the one already current, reports a click.
#include "listbox.h"

#include "fixedwindow.h"

#include <QMouseEvent>

ListBox::ListBox(QWidget *parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QListWidget::currentRowChanged, this, &ListBox::choose);
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { choose(row(item)); });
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
    // A mouse choice is made by the click, on the release over the entry, so that the action
    // (which may close the screen) runs after the last event of the click.
    m_mouseHeld = true;
    QListWidget::mousePressEvent(event);
    event->accept();
}

void ListBox::mouseReleaseEvent(QMouseEvent *event) {
    m_mouseHeld = false;
    QListWidget::mouseReleaseEvent(event); // emits itemClicked over an entry
    event->accept();
}

void ListBox::choose(int row) {
    if (row < 0 || m_takingFocus || m_mouseHeld || windowIsGone(this) || !isVisible())
        return;
    emit entryClicked(row);
}

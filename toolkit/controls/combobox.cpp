// Locked boxes take no typing and no choosing; sorted boxes insert at their place.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "combobox.h"

#include "sortedlistmodel.h"
#include "textlines.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QStyleOptionFrame>
#include <QStylePainter>

// Wraps a list model in a combo box that keeps two things in step, the selected row and the text
// in view. Additions and removals go to the model first, then the state noted beforehand is put
// back, because Qt moves the selection by itself when rows change. Clearing and showing a text
// both end in setShownText, which treats an empty text as "none". The lock is checked in the
// popup, mouse, key and wheel handlers, while the public setters work on a locked box too. Only
// the drop-down style has an edit field, so each use of lineEdit() sits behind isEditable() or
// that style.
ComboBox::ComboBox(ComboStyle style, bool sorted, bool locked, QWidget *parent)
    : QComboBox(parent), m_style(style), m_locked(locked),
      m_model(new SortedListModel(sorted, this)) {
    setModel(m_model);
    // With this policy the size hint does not depend on the entries, so filling the box never
    // widens it.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(0);
    setMaxVisibleItems(8);
    if (auto *list = qobject_cast<QListView *>(view()))
        list->setUniformItemSizes(true); // long lists stay cheap to lay out
    if (m_style == ComboStyle::DropDown) {
        setEditable(true);
        // An editable box gets a completer of its own, which would finish typed text with an
        // entry; it can only be removed once the edit field exists.
        setCompleter(nullptr);
        setInsertPolicy(QComboBox::NoInsert); // typed text never becomes an entry by itself
        // QLineEdit otherwise cuts texts at 32767 characters.
        lineEdit()->setMaxLength(std::numeric_limits<int>::max());
        // Mouse events on the edit field go to that child widget, past the handlers below, so it
        // needs the lock itself.
        lineEdit()->setReadOnly(m_locked);
    }
    setFocusPolicy(m_locked ? Qt::ClickFocus : Qt::StrongFocus);
}

bool ComboBox::isSortedList() const {
    return m_model->isSorted();
}

int ComboBox::entryCount() const {
    return m_model->count();
}

QString ComboBox::entry(int row) const {
    return row >= 0 && row < m_model->count() ? m_model->text(row) : QString();
}

QStringList ComboBox::entries() const {
    return m_model->texts();
}

// For example, "abc" is typed over an empty list and "x" is added: Qt selects row 0 and shows "x".
// Resetting the index to -1 empties the field, so "abc" has to be written back after it.
void ComboBox::keepNoSelection(bool hadSelection, const QString &editText) {
    // Qt selects the first entry of a box that was empty; the game's boxes keep "none".
    if (!hadSelection && currentIndex() != -1) {
        setCurrentIndex(-1);
        if (isEditable())
            lineEdit()->setText(editText);
    }
}

void ComboBox::addEntry(const QString &text) {
    // Both values must be read before the model changes, since the insertion may already overwrite
    // them.
    const bool hadSelection = currentIndex() != -1;
    const QString editText = isEditable() ? lineEdit()->text() : QString();
    m_model->addEntry(text);
    keepNoSelection(hadSelection, editText);
}

void ComboBox::addEntries(const QStringList &texts) {
    const bool hadSelection = currentIndex() != -1;
    const QString editText = isEditable() ? lineEdit()->text() : QString();
    const QString shown = shownText();
    m_model->addEntries(texts);
    keepNoSelection(hadSelection, editText);
    if (hadSelection)
        setShownText(shown); // a bulk fill resets the model; the shown entry stays the same text
}

void ComboBox::removeEntry(int row) {
    // Compared before the removal, as Qt then moves the index to a neighbouring row; losing the
    // selected entry leaves "none" instead.
    const bool wasSelected = row == currentIndex();
    const QString editText = isEditable() ? lineEdit()->text() : QString();
    m_model->removeEntry(row);
    if (wasSelected)
        setShownText(QString());
    else if (isEditable() && currentIndex() == -1)
        lineEdit()->setText(editText);
}

void ComboBox::removeAll() {
    m_model->removeAll();
    setShownText(QString());
}

void ComboBox::setSelectedIndex(int row) {
    // Any row outside the list means "none" and also empties the edit field.
    if (row < 0 || row >= entryCount()) {
        setShownText(QString());
        return;
    }
    setCurrentIndex(row);
    if (isEditable())
        showInEditField(m_model->text(row));
    update();
}

QString ComboBox::shownText() const {
    if (isEditable())
        return lineEdit()->text();
    return currentIndex() >= 0 ? m_model->text(currentIndex()) : QString();
}

void ComboBox::setShownText(const QString &text) {
    if (text.isEmpty()) {
        setCurrentIndex(-1);
        if (isEditable())
            lineEdit()->setText(QString());
        update();
        return;
    }
    const QStringList all = m_model->texts();
    // The match is exact and takes the first of equal texts. A text not in the list gives -1,
    // which clears the edit field, so the text is written afterwards: a drop-down still shows it,
    // a box without an edit field shows nothing.
    setCurrentIndex(static_cast<int>(all.indexOf(text)));
    if (isEditable())
        showInEditField(text);
    update();
}

void ComboBox::showInEditField(const QString &text) {
    lineEdit()->setText(text);
    // setText leaves the cursor at the end, which would scroll a long text's beginning out of
    // view.
    lineEdit()->setCursorPosition(0);
}

QRect ComboBox::shownTextRect() const {
    QStyleOptionFrame frame;
    frame.initFrom(this);
    const int lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    // With a frame 1 pixel wide, a 100 by 20 box leaves 94 by 18 for the text, starting at (3, 1).
    return rect().adjusted(lineWidth + 2, lineWidth, -lineWidth - 2, -lineWidth);
}

void ComboBox::showPopup() {
    if (m_locked || m_style == ComboStyle::Simple)
        return;
    QComboBox::showPopup();
}

void ComboBox::mousePressEvent(QMouseEvent *event) {
    if (!m_locked && event->button() == Qt::LeftButton)
        QComboBox::mousePressEvent(event);
    else if (m_locked && event->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    // Accepted for every button, so that no press travels on to the parent widget.
    event->accept();
}

void ComboBox::mouseReleaseEvent(QMouseEvent *event) {
    if (!m_locked && event->button() == Qt::LeftButton)
        QComboBox::mouseReleaseEvent(event);
    event->accept();
}

void ComboBox::keyPressEvent(QKeyEvent *event) {
    if (m_locked) {
        // Only focus keys pass; nothing typed, pasted or arrowed changes a locked box.
        if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
            QWidget::keyPressEvent(event);
        else
            event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ComboBox::wheelEvent(QWheelEvent *event) {
    if (m_locked) {
        event->accept();
        return;
    }
    QComboBox::wheelEvent(event);
}

void ComboBox::paintEvent(QPaintEvent *event) {
    if (m_style != ComboStyle::Simple) {
        QComboBox::paintEvent(event);
        return;
    }
    // A simple combo whose height holds only its text line looks like a text box.
    QStylePainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    painter.drawPrimitive(QStyle::PE_PanelLineEdit, frame);
    if (devicePixelRatioF() != 1.0) {
        // drawTextInside is given no colour, so the pen must be set first; drawItemText below
        // takes its colour from the palette role.
        painter.setPen(palette().color(QPalette::Text));
        drawTextInside(painter, font(), designLineBoxOf(this), shownTextRect(),
                       Qt::AlignLeft | Qt::AlignVCenter, shownText());
        return;
    }
    painter.drawItemText(shownTextRect(), Qt::AlignLeft | Qt::AlignVCenter, palette(), true,
                         shownText(), QPalette::Text);
}

// Text box: takes whatever is typed or pasted, however long.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "textbox.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <limits>

TextBox::TextBox(bool locked, QWidget *parent) : QLineEdit(parent) {
    setReadOnly(locked);
    setMaxLength(std::numeric_limits<int>::max());
    setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
}

void TextBox::setText(const QString &text) {
    QLineEdit::setText(text);
    setCursorPosition(0);
}

void TextBox::mousePressEvent(QMouseEvent *event) {
    QLineEdit::mousePressEvent(event);
    event->accept(); // never a press on the background
}

void TextBox::keyPressEvent(QKeyEvent *event) {
    QLineEdit::keyPressEvent(event);
    // Escape and Enter stop here instead of reaching the window.
    event->accept();
}

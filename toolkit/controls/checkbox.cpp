// Check box: value changes are the only click actions.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkbox.h"

#include "fixedwindow.h"

#include <QMouseEvent>

CheckBox::CheckBox(QWidget *parent) : QCheckBox(parent) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (windowIsGone(this))
            return;
        const ActionScope scope(this);
        emit valueChanged(checked);
    });
}

void CheckBox::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        QCheckBox::mousePressEvent(event);
    event->accept(); // a press on a control is never a press on the background
}

void CheckBox::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        QCheckBox::mouseReleaseEvent(event);
    event->accept();
}

// Check boxes whose click action runs exactly when their value changes.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCheckBox>

class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit CheckBox(QWidget *parent = nullptr);

    bool value() const { return isChecked(); }
    // Setting a different value runs the click action; setting the same value runs nothing.
    void setValue(bool checked) { setChecked(checked); }

signals:
    void valueChanged(bool checked);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// Single-line text boxes; a locked one is read-only without looking disabled.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

class TextBox : public QLineEdit {
    Q_OBJECT

public:
    TextBox(bool locked, QWidget *parent = nullptr);
    bool isLocked() const { return isReadOnly(); }
    // A text set by the game reads from its start, however long; QLineEdit would show its end.
    void setText(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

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

    // True while the focus is arriving, when Qt selects the whole text of a box reached by Tab:
    // a screen reader tells that selection with the focus.
    bool isTakingFocus() const { return m_takingFocus; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_takingFocus = false;
};

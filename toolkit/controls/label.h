// Labels: plain text only, beneath buttons and pictures, never the screen's background.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);

    // An opaque label fills its place with the standard control colour.
    void setOpaque(bool opaque);

    // A one-line label whose text runs a few per cent wider than its place in the look-alike
    // font closes up its letters just enough to read whole; font and size stay as given.
    void fitOnOneLine();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// Outlines drawn on the client area: a rectangle and a one-pixel line.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class ShapeOutline : public QWidget {
    Q_OBJECT

public:
    explicit ShapeOutline(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class LineShape : public QWidget {
    Q_OBJECT

public:
    explicit LineShape(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

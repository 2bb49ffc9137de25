// Outlines drawn on the client area: a rectangle and a one-pixel line.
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

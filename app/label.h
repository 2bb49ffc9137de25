// Labels: plain text only, beneath buttons and pictures, never the screen's background.
#pragma once

#include <QLabel>

class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);

    // An opaque label fills its place with the standard control colour.
    void setOpaque(bool opaque);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

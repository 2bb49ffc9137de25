// Label: presses on it are taken, so they never reach the background.
#include "label.h"

#include <QMouseEvent>

Label::Label(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
}

void Label::setOpaque(bool opaque) {
    setAutoFillBackground(opaque);
    if (opaque) {
        QPalette p = palette();
        p.setColor(QPalette::Window, p.color(QPalette::Button));
        setPalette(p);
    }
}

void Label::mousePressEvent(QMouseEvent *event) { event->accept(); }
void Label::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }

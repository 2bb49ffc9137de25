// Label: presses on it are taken, so they never reach the background.
#include "label.h"

#include "fonts.h"
#include "textlines.h"

#include <QMouseEvent>
#include <QPainter>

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

void Label::paintEvent(QPaintEvent *event) {
    // Only a look-alike with wider lines than its design family needs lines of its own.
    if (!designLineBox(font())) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    drawTextLines(painter, font(), contentsRect(), flags, text());
}

void Label::mousePressEvent(QMouseEvent *event) {
    event->accept();
}
void Label::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
}

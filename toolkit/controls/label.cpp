// Label: presses on it are taken, so they never reach the background.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "label.h"

#include "fonts.h"
#include "textlines.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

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

void Label::fitOnOneLine() {
    QFont narrowed = font();
    narrowed.setLetterSpacing(QFont::PercentageSpacing, 100.0);
    const qreal needed = QFontMetricsF(narrowed).horizontalAdvance(text());
    const qreal room = contentsRect().width();
    if (needed > room && needed > 0)
        narrowed.setLetterSpacing(QFont::PercentageSpacing, std::floor(100.0 * room / needed));
    setFont(narrowed);
}

void Label::paintEvent(QPaintEvent *event) {
    // Only a look-alike with wider lines than its design family needs lines of its own, and only
    // at a device pixel ratio other than 1 may letters need moving back inside the label.
    const std::optional<LineBox> box = designLineBoxOf(this);
    if (!box && devicePixelRatioF() == 1.0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    drawTextInside(painter, font(), box, contentsRect(), flags, text());
}

void Label::mousePressEvent(QMouseEvent *event) {
    event->accept();
}
void Label::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
}

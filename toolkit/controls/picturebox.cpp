// Painting of picture boxes and images.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturebox.h"

#include "fixedwindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

// Both widgets keep a pixmap and repaint when it is replaced. One clips it inside a frame and
// takes the focus on a press; the other remembers a left press until the left release, which
// becomes a click if it lands inside.
PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::setPicture(const QPixmap &picture) {
    m_picture = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // The frame takes two pixels on each side: a box of 100 by 50 leaves 96 by 46 for the picture.
    const QRect inside = rect().adjusted(2, 2, -2, -2);
    painter.save();
    painter.setClipRect(inside);
    painter.drawPixmap(inside.topLeft(), m_picture);
    // Lifts the clip, which would otherwise hide the whole frame drawn next.
    painter.restore();
    qDrawShadePanel(&painter, rect(), palette(), true, 2);
}

void PictureBox::mousePressEvent(QMouseEvent *event) {
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

ImageBox::ImageBox(QWidget *parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

void ImageBox::setPicture(const QPixmap &picture) {
    m_picture = picture;
    update();
}

void ImageBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void ImageBox::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    event->accept();
}

void ImageBox::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !m_leftPressed)
        return;
    // Cleared before the position is checked, so a release outside ends the press too.
    m_leftPressed = false;
    if (!rect().contains(event->position().toPoint()) || !isVisible() || windowIsGone(this))
        return;
    const ActionScope scope(this);
    emit clicked();
}

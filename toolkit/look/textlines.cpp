// Lines at the design's pitch: each baseline one design ascent below its line's top.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "textlines.h"

#include "fonts.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Measures and draws wrapped text within a room, and nudges it so that its ink stays inside on
// dense screens. With a line box, measuring and drawing share layOut and so agree; without one,
// both are left to Qt. drawTextInside takes the ratio and phase from the painter, and
// inkShiftInside then draws the text off screen through drawTextLines to find its ink. How far
// that ink lies outside the room's device pixels gives the shift, which is kept in a static table
// for the next painting.
struct Placed {
    QRect bounds;
    QPointF origin; // of the layout, so that the lines land within bounds
};

Placed layOut(QTextLayout &layout, const QRect &room, int flags, const LineBox &box) {
    QTextOption option(Qt::Alignment(flags) & Qt::AlignHorizontal_Mask);
    option.setWrapMode((flags & Qt::TextWordWrap) != 0 ? QTextOption::WordWrap
                                                       : QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    qreal widest = 0;
    qreal leftmost = room.width();
    for (;; ++lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(room.width());
        // Line tops are a pitch apart, and the font's own ascent is taken off to put the baseline
        // right. With a box of 11 + 3 and a font ascent of 13, the second line goes to 14 + 11 -
        // 13 = 12, its baseline to 25.
        line.setPosition({0, lines * box.pitch() + box.ascent - line.ascent()});
        widest = std::max(widest, line.naturalTextWidth());
        // Qt aligns the line by the option; this repeats the sum only for the bounds. A text 60
        // wide in a room of 100 starts at 20 centred, at 40 on the right.
        qreal left = 0;
        if ((flags & Qt::AlignHCenter) != 0)
            left = (room.width() - line.naturalTextWidth()) / 2;
        else if ((flags & Qt::AlignRight) != 0)
            left = room.width() - line.naturalTextWidth();
        leftmost = std::min(leftmost, left);
    }
    layout.endLayout();

    const int height = lines * box.pitch();
    int top = room.top();
    // Text taller than the room gives a negative offset: 28 centred in 20 starts 4 above the room.
    if ((flags & Qt::AlignVCenter) != 0)
        top += (room.height() - height) / 2;
    else if ((flags & Qt::AlignBottom) != 0)
        top += room.height() - height;
    const int left = room.left() + static_cast<int>(std::floor(leftmost));
    // The origin keeps the room's left edge, since the lines already carry their alignment; the
    // bounds' left would indent them twice.
    return {QRect(left, top, static_cast<int>(std::ceil(widest)), height),
            QPointF(room.left(), top)};
}

} // namespace

QRect textLinesBounds(const QFont &font, const std::optional<LineBox> &box, const QRect &room,
                      int flags, const QString &text) {
    if (!box)
        return QFontMetrics(font).boundingRect(room, flags, text);
    QTextLayout layout(text, font);
    return layOut(layout, room, flags, *box).bounds;
}

void drawTextLines(QPainter &painter, const QFont &font, const std::optional<LineBox> &box,
                   const QRect &room, int flags, const QString &text) {
    // drawText uses the painter's font, while the layout brings its own. The font stays set on the
    // painter afterwards.
    painter.setFont(font);
    if (!box) {
        painter.drawText(room, flags, text);
        return;
    }
    QTextLayout layout(text, font);
    const Placed placed = layOut(layout, room, flags, *box);
    layout.draw(&painter, placed.origin);
}

namespace {

// The letters' ink in device pixels, drawn with the room's top-left corner at the given fraction
// of a device pixel (where it falls on the screen: the glyphs' rasterisation depends on it),
// relative to the whole device pixel below that corner; empty if nothing is drawn.
QRect inkInDevicePixels(const QFont &font, const std::optional<LineBox> &box, const QRect &room,
                        int flags, const QString &text, qreal ratio, QPointF phase) {
    // A room 20 high gets 80 logical pixels on each side, which is 120 device pixels at a ratio of
    // 1.5.
    const int margin = 4 * std::max(room.height(), 8); // letters may run out on any side
    const int marginPixels = static_cast<int>(std::ceil(margin * ratio));
    const QSize canvas(static_cast<int>(std::ceil(room.width() * ratio)) + 2 * marginPixels,
                       static_cast<int>(std::ceil(room.height() * ratio)) + 2 * marginPixels);
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the search below takes any alpha above zero for ink.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // Moved before scaling, so that the margin and the phase count in device pixels.
        painter.translate(marginPixels + phase.x(), marginPixels + phase.y());
        painter.scale(ratio, ratio);
        painter.setPen(Qt::black);
        drawTextLines(painter, font, box, QRect(QPoint(0, 0), room.size()),
                      flags | Qt::TextDontClip, text);
    }
    // The bounds start inside out, so the first inked pixel sets all four; right stays -1 when
    // there is none.
    int left = image.width();
    int top = image.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    // Without the margin, ink left of or above the corner's pixel has negative coordinates.
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(-marginPixels, -marginPixels);
}

// How far to move [low, high] to lie within [first, last]; as far as the other side allows.
int shiftInto(int low, int high, int first, int last) {
    // Ink [-2, 18] in [0, 19] moves by 1, not 2, as only one pixel is spare on the right. Ink that
    // sticks out on both sides stays put.
    if (low < first)
        return std::min(first - low, std::max(0, last - high));
    if (high > last)
        return -std::min(high - last, std::max(0, low - first));
    return 0;
}

} // namespace

QRect roomInDevicePixels(const QRect &room, qreal ratio, QPointF phase) {
    // A pixel belongs to the room when its centre does.
    const auto first = [](qreal edge) { return static_cast<int>(std::ceil(edge - 0.5)); };
    // Each far edge gives the first pixel outside, hence the -1. At ratio 1.5 and phase 0.25, a
    // width of 5 ends at 7.75, so the pixels are 0 to 7.
    return QRect(QPoint(first(phase.x()), first(phase.y())),
                 QPoint(first(phase.x() + room.width() * ratio) - 1,
                        first(phase.y() + room.height() * ratio) - 1));
}

QPointF inkShiftInside(const QFont &font, const std::optional<LineBox> &box, const QRect &room,
                       int flags, const QString &text, qreal ratio, QPointF phase) {
    if (ratio == 1.0 || text.isEmpty() || room.isEmpty())
        return {};
    // A screen paints the same few texts again and again: each is measured once per run.
    static QHash<QString, QPointF> known;
    // The room's position is left out, as only its size and phase affect the result. The text goes
    // in last, so that a %1 within it is not taken for a place marker.
    const QString key = u"%1|%2,%3|%4|%5x%6|%7|%8,%9|%10"_s.arg(font.key())
                            .arg(box ? box->ascent : -1)
                            .arg(box ? box->descent : -1)
                            .arg(flags)
                            .arg(room.width())
                            .arg(room.height())
                            .arg(ratio)
                            .arg(phase.x())
                            .arg(phase.y())
                            .arg(text);
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    const QRect ink = inkInDevicePixels(font, box, room, flags, text, ratio, phase);
    QPointF shift;
    if (!ink.isEmpty()) {
        const QRect inside = roomInDevicePixels(room, ratio, phase);
        // Each direction is settled by itself in whole device pixels, then divided into logical
        // ones: one pixel at a ratio of 2 becomes 0.5.
        shift = QPointF(shiftInto(ink.left(), ink.right(), inside.left(), inside.right()),
                        shiftInto(ink.top(), ink.bottom(), inside.top(), inside.bottom())) /
                ratio;
    }
    // Keeps the table bounded; a dropped shift is simply measured again.
    if (known.size() >= 1024)
        known.clear();
    known.insert(key, shift);
    return shift;
}

QPointF devicePhase(const QPainter &painter, QPoint point) {
    const QPointF onDevice = painter.deviceTransform().map(QPointF(point));
    // Floor rather than truncation keeps the phase from going negative: -0.25 gives 0.75.
    return onDevice - QPointF(std::floor(onDevice.x()), std::floor(onDevice.y()));
}

void drawTextInside(QPainter &painter, const QFont &font, const std::optional<LineBox> &box,
                    const QRect &room, int flags, const QString &text) {
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QPointF shift =
        inkShiftInside(font, box, room, flags, text, ratio, devicePhase(painter, room.topLeft()));
    // With no shift, the caller's flags stand, and so does drawText's usual clipping.
    if (shift.isNull()) {
        drawTextLines(painter, font, box, room, flags, text);
        return;
    }
    painter.save();
    painter.translate(shift);
    // The ink was measured unclipped, so it is drawn unclipped too; the room handed to drawText
    // moves along with the shift.
    drawTextLines(painter, font, box, room, flags | Qt::TextDontClip, text);
    painter.restore();
}

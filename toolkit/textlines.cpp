// Lines at the design's pitch: each baseline one design ascent below its line's top.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "textlines.h"

#include "fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// The same layout seen two ways: bounds hugs the text, while origin is where the QTextLayout must
// be drawn.
struct Placed {
    QRect bounds;
    QPointF origin; // of the layout, so that the lines land within bounds
};

// Sets each line by hand so that only the box, not the font's own line spacing, decides the pitch.
// Horizontal alignment is left to the layout; vertical alignment is worked out here from the line
// count.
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
        // The width comes first: it breaks the line, and the ascent and natural width read below
        // depend on it.
        line.setLineWidth(room.width());
        // With pitch 16 and ascent 13, the second line's baseline is at 16 + 13 = 29; a line
        // ascent of 11 puts its top at 18.
        line.setPosition({0, lines * box.pitch() + box.ascent - line.ascent()});
        widest = std::max(widest, line.naturalTextWidth());
        // Needed for the bounds alone: the layout shifts aligned lines by itself when drawn.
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
    if ((flags & Qt::AlignVCenter) != 0)
        top += (room.height() - height) / 2;
    else if ((flags & Qt::AlignBottom) != 0)
        top += room.height() - height;
    // Floor, not a plain cast, since a line wider than the room gives a negative left: -2.5 must
    // become -3 to stay covered.
    const int left = room.left() + static_cast<int>(std::floor(leftmost));
    return {QRect(left, top, static_cast<int>(std::ceil(widest)), height),
            QPointF(room.left(), top)};
}

} // namespace

QRect textLinesBounds(const QFont &font, const QRect &room, int flags, const QString &text) {
    const std::optional<LineBox> box = designLineBox(font);
    if (!box)
        return QFontMetrics(font).boundingRect(room, flags, text);
    QTextLayout layout(text, font);
    return layOut(layout, room, flags, *box).bounds;
}

// Takes the same two paths as textLinesBounds, so equal arguments draw where that function
// measured.
void drawTextLines(QPainter &painter, const QFont &font, const QRect &room, int flags,
                   const QString &text) {
    painter.setFont(font);
    const std::optional<LineBox> box = designLineBox(font);
    if (!box) {
        painter.drawText(room, flags, text);
        return;
    }
    QTextLayout layout(text, font);
    const Placed placed = layOut(layout, room, flags, *box);
    layout.draw(&painter, placed.origin);
}

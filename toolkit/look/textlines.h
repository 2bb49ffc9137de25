// Wrapped texts of labels and buttons: QPainter's own layout, or lines at the design's pitch
// where the look-alike font spaces its lines wider than the design family.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fonts.h"

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>

class QPainter;

// Where the text lies when drawn within the room by the flags (alignment, Qt::TextWordWrap), its
// lines set at the line box where there is one (designLineBox), else at the font's own spacing.
QRect textLinesBounds(const QFont &font, const std::optional<LineBox> &lineBox, const QRect &room,
                      int flags, const QString &text);

// Draws the text with the painter's pen, as textLinesBounds places it.
void drawTextLines(QPainter &painter, const QFont &font, const std::optional<LineBox> &lineBox,
                   const QRect &room, int flags, const QString &text);

// Glyphs rasterised at a device pixel ratio of 1.5 or 2 are not the logical ones scaled: letters
// that touch their room's edge at 100 % may run a device pixel beyond it, where the control cuts
// them off. The shift, in logical pixels, that brings the letters drawn by drawTextLines back
// inside the room as far as its spare room allows; none at a ratio of 1. The phase is where the
// room's top-left corner falls within its device pixel (see devicePhase).
QPointF inkShiftInside(const QFont &font, const std::optional<LineBox> &lineBox, const QRect &room,
                       int flags, const QString &text, qreal ratio, QPointF phase);

// The device pixels whose centres lie in the room, relative to the whole device pixel below its
// top-left corner.
QRect roomInDevicePixels(const QRect &room, qreal ratio, QPointF phase);

// Where the point falls within its device pixel, from 0 up to 1 in each direction.
QPointF devicePhase(const QPainter &painter, QPoint point);

// Draws the text as drawTextLines does, shifted by inkShiftInside for where the painter puts it:
// what labels, buttons and simple combo boxes draw their texts with.
void drawTextInside(QPainter &painter, const QFont &font, const std::optional<LineBox> &lineBox,
                    const QRect &room, int flags, const QString &text);

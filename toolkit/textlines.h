// Wrapped texts of labels and buttons: QPainter's own layout, or lines at the design's pitch
// where the look-alike font spaces its lines wider than the design family.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// Where the text lies when drawn within the room by the flags (alignment, Qt::TextWordWrap).
QRect textLinesBounds(const QFont &font, const QRect &room, int flags, const QString &text);

// Draws the text with the painter's pen, as textLinesBounds places it.
void drawTextLines(QPainter &painter, const QFont &font, const QRect &room, int flags,
                   const QString &text);

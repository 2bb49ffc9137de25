// Pictures drawn ahead: an SVG drawn into pixels the same way at build time and at run time,
// and the pack of those pixels that the program carries among its resources.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QList>

class QString;

// The SVG file drawn to fill an image of that many pixels, on a clear ground, in premultiplied
// ARGB (the format Qt's own pixmaps paint in). It is drawn by Qt's SVG image plugin, which the
// program loads only when it draws an SVG at all; a null image when it cannot be drawn.
QImage drawSvg(const QString &path, QSize pixels);

// Several drawings one after the other: for each, its width and height as 32-bit little-endian
// numbers, then its rows of premultiplied RGBA bytes, which read the same on every byte order.
QByteArray packPixels(const QList<QImage> &drawings);

// The drawing of exactly that size in the pack, as drawSvg gives it; a null image when the pack
// holds none of that size or is cut short.
QImage unpackPixels(QByteArrayView pack, QSize pixels);

// Drawing an SVG into pixels, and the pack that carries such drawings.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pixelpack.h"

#include <QImageReader>
#include <QString>
#include <QtEndian>

namespace {

// Turns an SVG into pixels of an exact size, strings several such images together as bytes, and
// finds one of them again by its size. Pixels travel as RGBA bytes and are handed back as
// premultiplied ARGB, so a drawing has the same format by either route.
constexpr QImage::Format packedFormat = QImage::Format_RGBA8888_Premultiplied;
constexpr qsizetype headerBytes = 8;

} // namespace

QImage drawSvg(const QString &path, QSize pixels) {
    QImageReader reader(path, "svg");
    reader.setScaledSize(pixels);
    const QImage drawn = reader.read();
    // An image of another size than asked counts as a failure too, so the caller gets the exact
    // size or a null image.
    if (drawn.isNull() || drawn.size() != pixels)
        return {};
    return drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QByteArray packPixels(const QList<QImage> &drawings) {
    QByteArray pack;
    for (const QImage &drawing : drawings) {
        const QImage packed = drawing.convertToFormat(packedFormat);
        char header[headerBytes];
        qToLittleEndian<quint32>(quint32(packed.width()), header);
        qToLittleEndian<quint32>(quint32(packed.height()), header + 4);
        pack.append(header, headerBytes);
        // Copied row by row, so the pack holds width * 4 bytes per row whatever the image's own
        // stride.
        for (int y = 0; y < packed.height(); ++y)
            pack.append(reinterpret_cast<const char *>(packed.constScanLine(y)),
                        qsizetype(packed.width()) * 4);
    }
    return pack;
}

QImage unpackPixels(QByteArrayView pack, QSize pixels) {
    qsizetype at = 0;
    // A 2x1 drawing takes 8 + 8 bytes, so the next header starts at 16. Of two drawings of one
    // size, the first is found.
    while (pack.size() - at >= headerBytes) {
        const quint32 width = qFromLittleEndian<quint32>(pack.data() + at);
        const quint32 height = qFromLittleEndian<quint32>(pack.data() + at + 4);
        at += headerBytes;
        const qint64 bytes = qint64(width) * qint64(height) * 4;
        if (bytes > pack.size() - at)
            return {}; // cut short
        if (qint64(width) == pixels.width() && qint64(height) == pixels.height()) {
            // Copied out of the pack, which may be read-only program data.
            const QImage packed(reinterpret_cast<const uchar *>(pack.data() + at), int(width),
                                int(height), int(width) * 4, packedFormat);
            // The change of format makes the copy; the wrapped image only borrows the pack's
            // bytes.
            return packed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
        at += bytes;
    }
    return {};
}

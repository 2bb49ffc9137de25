// The pictures and icons of the game: every one is drawn by us as SVG and lives in the resources,
// most of them also drawn ahead by the build at the sizes they are shown at.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets.h"

#include "pixelpack.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QResource>

using namespace Qt::Literals::StringLiterals;

namespace {

int svgDrawings = 0;

qreal screenRatio() {
    const auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    return app ? app->devicePixelRatio() : 1.0;
}

QString resourcePath(const QString &name) {
    QString path = u":/assets/"_s + name + u".svg"_s;
    if (!QFile::exists(path))
        qFatal("No picture \"%s\" among the program's assets", qPrintable(name));
    return path;
}

// The SVG of that name in that many pixels: from its pack when the build drew that size ahead,
// else drawn now. Both give the same pixels.
QImage drawing(const QString &name, QSize pixels) {
    const QString path = resourcePath(name);
    const QResource ahead(u":/pixels/"_s + name + u".pixels"_s);
    if (ahead.isValid()) {
        const QByteArray pack = ahead.uncompressedData(); // the program's data, not a copy
        if (QImage image = unpackPixels(pack, pixels); !image.isNull())
            return image;
    }
    ++svgDrawings;
    QImage image = drawSvg(path, pixels);
    if (image.isNull()) {
        // Only where Qt's SVG image plugin is missing: the picture's place stays clear.
        qWarning("Cannot draw the picture \"%s\": no SVG image plugin", qPrintable(name));
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    return image;
}

} // namespace

QPixmap assetPicture(const QString &name, QSize logicalSize) {
    const qreal ratio = screenRatio();
    QPixmap pixmap = QPixmap::fromImage(drawing(name, logicalSize * ratio));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon assetIcon(const QString &name) {
    // Drawn once per run: the program and every window that shows the icon share it. The
    // pixmaps go with the application, not after it.
    static QHash<QString, QIcon> drawn;
    QIcon &result = drawn[name];
    if (result.isNull()) {
        for (int side : {16, 32, 48, 64}) {
            // A small size may have a drawing of its own, on its own pixel grid.
            const QString own = u"icons/"_s + name + u"-"_s + QString::number(side);
            const bool hasOwn = QFile::exists(u":/assets/"_s + own + u".svg"_s);
            result.addPixmap(QPixmap::fromImage(drawing(hasOwn ? own : name, {side, side})));
        }
        static const bool cleanUpRegistered = [] {
            qAddPostRoutine([] { drawn.clear(); });
            return true;
        }();
        Q_UNUSED(cleanUpRegistered);
    }
    return result;
}

int svgDrawingsSoFar() {
    return svgDrawings;
}

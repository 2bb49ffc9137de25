// Renders the SVG assets; every picture is drawn by us and lives in the resources.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

using namespace Qt::Literals::StringLiterals;

namespace {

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

QPixmap render(QSvgRenderer &renderer, QSize logicalSize, qreal ratio) {
    QPixmap pixmap(logicalSize * ratio);
    pixmap.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

QPixmap assetPicture(const QString &name, QSize logicalSize) {
    QSvgRenderer renderer(resourcePath(name));
    return render(renderer, logicalSize, screenRatio());
}

QIcon assetIcon(const QString &name) {
    // Drawn once per run: the program and every window that shows the icon share it. The
    // pixmaps go with the application, not after it.
    static QHash<QString, QIcon> drawn;
    QIcon &result = drawn[name];
    if (result.isNull()) {
        QSvgRenderer renderer(resourcePath(name));
        for (int side : {16, 32, 48, 64}) {
            // A small size may have a drawing of its own, on its own pixel grid.
            const QString own =
                u":/assets/icons/"_s + name + u"-"_s + QString::number(side) + u".svg"_s;
            if (QFile::exists(own)) {
                QSvgRenderer small(own);
                result.addPixmap(render(small, {side, side}, 1.0));
            } else {
                result.addPixmap(render(renderer, {side, side}, 1.0));
            }
        }
        static const bool cleanUpRegistered = [] {
            qAddPostRoutine([] { drawn.clear(); });
            return true;
        }();
        Q_UNUSED(cleanUpRegistered);
    }
    return result;
}

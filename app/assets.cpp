// Renders the SVG assets; every picture is drawn by us and lives in the resources.
#include "assets.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

using namespace Qt::Literals::StringLiterals;

namespace {

qreal screenRatio() {
    const auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    return app ? app->devicePixelRatio() : 1.0;
}

QPixmap render(const QString &path, QSize logicalSize, qreal ratio) {
    QSvgRenderer renderer(path);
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
    return render(u":/assets/"_s + name + u".svg"_s, logicalSize, screenRatio());
}

QIcon screenIcon(WindowIcon icon) {
    QString name;
    switch (icon) {
    case WindowIcon::None:
        return {};
    case WindowIcon::Program:
        name = u"program-icon"_s;
        break;
    case WindowIcon::Ratings:
        name = u"ratings-icon"_s;
        break;
    }
    QIcon result;
    for (int side : {16, 32, 48, 64})
        result.addPixmap(render(u":/assets/"_s + name + u".svg"_s, {side, side}, 1.0));
    return result;
}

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
    QSvgRenderer renderer(u":/assets/"_s + name + u".svg"_s);
    return render(renderer, logicalSize, screenRatio());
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
    // Drawn once per run: the program and every screen that shows the icon share it. The
    // pixmaps go with the application, not after it.
    static QIcon drawn[2];
    QIcon &result = drawn[icon == WindowIcon::Program ? 0 : 1];
    if (result.isNull()) {
        QSvgRenderer renderer(u":/assets/"_s + name + u".svg"_s);
        for (int side : {16, 32, 48, 64})
            result.addPixmap(render(renderer, {side, side}, 1.0));
        qAddPostRoutine([] {
            for (QIcon &each : drawn)
                each = QIcon();
        });
    }
    return result;
}

// Build tool: renders an SVG to a square or natural-size PNG, for the icon theme and for review.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// render_icon <input.svg> <output.png> [side | WIDTHxHEIGHT]: without a size, the picture's own.
int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3 || args.size() > 4) {
        std::fprintf(stderr, "usage: render_icon <input.svg> <output.png> [side | WxH]\n");
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    QSize size = renderer.defaultSize();
    if (args.size() == 4) {
        const QStringList sides = args.at(3).split(u'x');
        bool widthOk = false;
        bool heightOk = false;
        size.setWidth(sides.first().toInt(&widthOk));
        size.setHeight(sides.last().toInt(&heightOk));
        if (sides.size() > 2 || !widthOk || !heightOk || size.isEmpty()) {
            std::fprintf(stderr, "render_icon: bad size %s\n", qPrintable(args.at(3)));
            return 2;
        }
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(args.at(2), "PNG")) {
        std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}

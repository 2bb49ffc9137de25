// The build's picture painter: draws an SVG of the game into a pixel pack at the sizes the game
// shows it at, so that the program carries them ready and draws no SVG while it starts.
//
//   pultokrat_drawahead OUT.pixels IN.svg --ratios 1 1.5 2   its own size at those pixel ratios
//   pultokrat_drawahead OUT.pixels IN.svg --sides 16 32 48    squares of those sides (icons)
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pixelpack.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QSaveFile>

#include <cstdio>

namespace {

int fail(const char *what, const char *detail) {
    std::fprintf(stderr, "pultokrat_drawahead: %s: %s\n", what, detail);
    return 1;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc < 5 || (qstrcmp(argv[3], "--ratios") != 0 && qstrcmp(argv[3], "--sides") != 0))
        return fail("usage", "OUT.pixels IN.svg --ratios R... | --sides S...");
    // Qt finds its image plugins through the application object.
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    const QString svg = QString::fromLocal8Bit(argv[2]);
    const QSize ownSize = QImageReader(svg, "svg").size();
    if (!ownSize.isValid())
        return fail("not a picture, or no SVG image plugin", argv[2]);
    const bool sides = qstrcmp(argv[3], "--sides") == 0;

    QList<QImage> drawings;
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const double figure = QByteArray(argv[i]).toDouble(&ok);
        if (!ok || figure <= 0)
            return fail("not a size", argv[i]);
        // The same rounding as the program's own QSize times its pixel ratio.
        const QSize pixels = sides ? QSize(int(figure), int(figure)) : ownSize * figure;
        const QImage drawn = drawSvg(svg, pixels);
        if (drawn.isNull())
            return fail("cannot draw", argv[2]);
        drawings.append(drawn);
    }

    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(packPixels(drawings)) < 0 || !out.commit())
        return fail("cannot write", argv[1]);
    return 0;
}

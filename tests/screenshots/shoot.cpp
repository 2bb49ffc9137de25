// Renders the screens in their characteristic looks to PNG files, on a scripted random source.
// Usage: shoot <directory>; run on the offscreen platform (scripts/screenshots.sh does).
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classiclook.h"
#include "fonts.h"
#include "journey.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the README shows: every screen once, the desk and the hunt twice.
constexpr Look shots[] = {
    Look::DeskFresh, Look::DeskBusy, Look::RatingsHighShare, Look::LicenceLost, Look::CourtLost,
    Look::Hunting,   Look::HuntWon,  Look::ChaseMiddle,      Look::Victory,
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shoot <directory>\n");
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    if (!directory.mkpath(u"."_s)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    installClassicLook();
    installGameFonts();
    int failures = 0;
    for (Look look : shots) {
        const LookInfo &info = allLooks()[static_cast<std::size_t>(look)];
        TestGame game;
        Journey journey(game);
        if (!journey.reach(look)) {
            std::fprintf(stderr, "%s: %s\n", info.name, qPrintable(journey.error()));
            ++failures;
            continue;
        }
        const QPixmap picture = game.screen(info.screen)->grab();
        journey.letGo();
        const QString file = directory.filePath(QString::fromLatin1(info.name) + u".png"_s);
        if (!picture.save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ++failures;
            continue;
        }
        std::printf("%s  %dx%d\n", qPrintable(file), picture.width(), picture.height());
    }
    return failures == 0 ? 0 : 1;
}

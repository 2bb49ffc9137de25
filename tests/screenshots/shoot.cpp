// Renders the screens in their characteristic looks to PNG files, on a scripted random source.
// Usage: shoot <directory> [--all]; run on the offscreen platform (scripts/screenshots.sh does).
// With --all, every look of every screen, to compare a change's pixels before and after.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classiclook.h"
#include "fonts.h"
#include "journey.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <iterator>
#include <vector>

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
    const bool every = argc == 3 && qstrcmp(argv[2], "--all") == 0;
    if (argc != 2 && !every) {
        std::fprintf(stderr, "usage: shoot <directory> [--all]\n");
        return 2;
    }
    std::vector<Look> looks(std::begin(shots), std::end(shots));
    if (every) {
        looks.clear();
        for (std::size_t i = 0; i < allLooks().size(); ++i)
            looks.push_back(static_cast<Look>(i));
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    if (!directory.mkpath(u"."_s)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    installClassicLook();
    installGameFonts();
    int failures = 0;
    for (Look look : looks) {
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

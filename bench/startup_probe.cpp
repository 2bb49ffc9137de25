// The game's own start-up (Qt's translation, the claim on the session bus, fonts, icon, the shell
// opening Form1), timed to Form1's first paint.
// Run with PULTOKRAT_EXIT_AFTER_FIRST_PAINT=1: it leaves once Form1 has painted and prints its
// memory figures. The game itself takes no options; this program exists for the measurement.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "buses.h"
#include "desktopsettings.h"
#include "firstpaint.h"
#include "game.h"
#include "platform.h"
#include "singleinstance.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    // The same steps as the game's main(), in the same order (the command line aside).
    int qtArgc = argc > 0 ? 1 : 0;
    preferX11Platform();
    buses::settleSessionBusAddress(); // no bus started for the game that would outlive it
    standInForDesktopTheme();
    QApplication app(qtArgc, argv);
    SingleInstance instance;
    Game game;
    if (!startGame(app, instance, game))
        return 0;
    return runUntilFirstPaint(game.shell().window(ScreenId::Form1));
}

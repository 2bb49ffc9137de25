// Start-up: the game opens on the boss's desk and runs until a screen ends it.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "buses.h"
#include "commandline.h"
#include "desktopsettings.h"
#include "displayguard.h"
#include "game.h"
#include "platform.h"
#include "singleinstance.h"
#include "startup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    switch (commandLineRequest(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc))) {
    case CommandLineRequest::Help:
        std::fputs(usageText().c_str(), stdout);
        return 0;
    case CommandLineRequest::Version:
        std::fputs(versionText().c_str(), stdout);
        return 0;
    case CommandLineRequest::Play:
        break;
    }

    // The game takes no other option: only the program's own name reaches Qt.
    int qtArgc = argc > 0 ? 1 : 0;
    preferX11Platform();
    buses::settleSessionBusAddress(); // no bus started for the game that would outlive it
    standInForDesktopTheme();         // Qt's GNOME theme rather than GTK, on a GTK-based desktop
    DisplayGuard noDisplay;           // no display: one line and exit status 1, not Qt's abort
    QApplication app(qtArgc, argv);
    noDisplay.disarm();

    SingleInstance instance;
    Game game;
    if (!startGame(app, instance, game))
        return 0;
    return QApplication::exec();
}

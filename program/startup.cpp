// Start-up: the steps from the application object to Form1 on the screen.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "classiclook.h"
#include "desktopsettings.h"
#include "fonts.h"
#include "game.h"
#include "qttranslation.h"
#include "screenwindow.h"
#include "singleinstance.h"

#include <QApplication>

bool startGame(QApplication &app, SingleInstance &instance, Game &game) {
    QApplication::setQuitOnLastWindowClosed(false); // the shell decides when the game ends
    QGuiApplication::setDesktopFileName(QStringLiteral("pultokrat"));
    installQtTranslation(app);

    // The claim waits mostly for the bus daemon, so it runs on a thread of its own while the look,
    // the fonts and the icon are prepared. No window shows before its answer, or before its
    // patience is spent: a second start never shows one, and the running game is asked to come
    // forward as early as before.
    instance.startClaim();
    installClassicLook();
    followDesktopSettings();
    installGameFonts();
    QApplication::setWindowIcon(screenIcon(WindowIcon::Program));
    if (instance.awaitClaim() == SingleInstance::Claim::HandedOver)
        return false; // the running game has come to the front
    instance.setActivation(
        [&game](const ActivationRequest &request) { game.bringToFront(request); });
    game.start();
    return true;
}

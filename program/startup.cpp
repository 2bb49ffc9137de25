// Start-up: the steps from the application object to Form1 on the screen.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "classiclook.h"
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

    if (instance.claim() == SingleInstance::Claim::HandedOver)
        return false; // the running game has come to the front

    installClassicLook();
    installGameFonts();
    QApplication::setWindowIcon(screenIcon(WindowIcon::Program));
    instance.setActivation(
        [&game](const ActivationRequest &request) { game.bringToFront(request); });
    game.start();
    return true;
}

// Benchmark game: start-up as in main(), presses from code, and flushed deferred deletes.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchgame.h"

#include "assets.h"
#include "classiclook.h"
#include "fonts.h"
#include "pushbutton.h"
#include "screenwindow.h"

#include <QApplication>

#include <cstdlib>

BenchGame::BenchGame() {
    QApplication::setQuitOnLastWindowClosed(false);
    installClassicLook();
    installGameFonts();
    QApplication::setWindowIcon(screenIcon(WindowIcon::Program));
    m_game.shell().setProgramEnd([] {});
}

void BenchGame::press(ScreenId id, const char *name) {
    control<PushButton>(id, name)->pressFromCode();
}

void BenchGame::settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int argumentOr(int argc, char *argv[], int index, int fallback) {
    return index < argc ? std::atoi(argv[index]) : fallback;
}

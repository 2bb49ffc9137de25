// The real game for benchmarks: started as the program starts it, driven through its shell.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controlfinder.h"
#include "game.h"
#include "screenwindow.h"

#include <QString>

class PushButton;

class BenchGame {
public:
    // The program's start-up steps before Game::start(): fonts and the window icon. The game
    // never ends the process here: ending only stops it opening screens.
    BenchGame();

    Game &game() { return m_game; }
    Shell &shell() { return m_game.shell(); }
    ScreenWindow *screen(ScreenId id) { return m_game.shell().window(id); }

    // A control of an open screen; never null: a closed screen or a missing control stops the
    // benchmark with a message (controlfinder.h).
    template <typename T> T *control(ScreenId id, const QString &name) {
        return ::control<T>(m_game.shell(), id, name);
    }

    // Presses a button of an open screen from code.
    void press(ScreenId id, const char *name);

    // Lets the event loop do what a real run does between events: paint, then delete the
    // windows of closed screens.
    static void settle();

private:
    Game m_game;
};

// The first figure of the command line after the program's name, or the fallback.
int argumentOr(int argc, char *argv[], int index, int fallback);

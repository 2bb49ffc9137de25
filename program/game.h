// The whole game: the shell with the seven screens registered, and what outlives their windows.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bringtoplayer.h"
#include "shell.h"

#include "generator/form1.h"

class Game {
public:
    explicit Game(std::unique_ptr<RandomSource> random = std::make_unique<RandomSource>());

    Shell &shell() { return m_shell; }
    const GeneratorMemory &generatorMemory() const { return m_generator; }

    // Opens Form1, as the program does when it starts.
    void start() { m_shell.start(); }

    // Brings the open screens back to the player, the one in front last, and gives that one the
    // keyboard: what a second start of the program asks of the running game.
    void bringToFront(const ActivationRequest &request = {});

private:
    GeneratorMemory m_generator;
    Shell m_shell;
};

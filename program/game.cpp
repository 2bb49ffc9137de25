// Registers each screen's window builder with the shell.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game.h"

#include "generator/form1.h"
#include "investor_hunt/form6.h"
#include "licence_chase/form3.h"
#include "licence_chase/form4.h"
#include "licence_loss/form2.h"
#include "licence_loss/form5.h"
#include "ratings/form7.h"
#include "screenwindow.h"

// Gives the shell one window builder per screen, and on a later start's request brings the open
// windows forward. Form1 alone is also handed m_generator, by reference; that member is declared
// before m_shell and so is destroyed after it.
Game::Game(std::unique_ptr<RandomSource> random) : m_shell(std::move(random)) {
    m_shell.setFactory(ScreenId::Form1,
                       [this](ScreenHost &host) { return new Form1(host, m_generator); });
    m_shell.setFactory(ScreenId::Form2, [](ScreenHost &host) { return new Form2(host); });
    m_shell.setFactory(ScreenId::Form3, [](ScreenHost &host) { return new Form3(host); });
    m_shell.setFactory(ScreenId::Form4, [](ScreenHost &host) { return new Form4(host); });
    m_shell.setFactory(ScreenId::Form5, [](ScreenHost &host) { return new Form5(host); });
    m_shell.setFactory(ScreenId::Form6, [](ScreenHost &host) { return new Form6(host); });
    m_shell.setFactory(ScreenId::Form7, [](ScreenHost &host) { return new Form7(host); });
    m_shell.requireEveryFactory();
}

void Game::bringToFront(const ActivationRequest &request) {
    const std::vector<ScreenId> open = m_shell.openScreens();
    // A side screen lies over a disabled one below it; the enabled screen is the one in front.
    ScreenWindow *front = nullptr;
    for (ScreenId id : open) {
        ScreenWindow *window = m_shell.window(id);
        if (window == nullptr)
            continue;
        // Disabled windows are brought forward inside the loop, while the enabled one is only
        // remembered, so that its turn comes last and with the keyboard.
        if (window->isEnabled())
            front = window;
        else
            bringToPlayer(window, request, false);
    }
    // With no enabled window the last screen listed takes the front place; with no screen open,
    // front stays null and nothing happens.
    if (front == nullptr && !open.empty())
        front = m_shell.window(open.back());
    if (front == nullptr)
        return;
    bringToPlayer(front, request, true);
}

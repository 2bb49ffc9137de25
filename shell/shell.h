// The screen registry: opens and closes screens, carries out passages, ends the program.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "randomsource.h"
#include "screenhost.h"
#include "screenid.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ScreenWindow;

class Shell final : public ScreenHost {
public:
    // Builds a screen's window and controls from their initial settings (the load action is
    // run by the shell afterwards). The window is owned by the shell from then on.
    using Factory = std::function<ScreenWindow *(ScreenHost &)>;

    explicit Shell(std::unique_ptr<RandomSource> random = std::make_unique<RandomSource>());
    ~Shell();
    Shell(const Shell &) = delete;
    Shell &operator=(const Shell &) = delete;

    void setFactory(ScreenId id, Factory factory);
    // What ending the program does; by default it leaves the event loop with status 0.
    void setProgramEnd(std::function<void()> end);

    // Stops the program with a message unless every screen has its factory: the game checks its
    // wiring once at start-up instead of meeting the gap at some passage.
    void requireEveryFactory() const;

    // Start-up: opens Form1.
    void start();

    // Opening a screen that has no factory stops the program with a message as well.

    void openScreen(ScreenId id) override;
    void openScreenOver(ScreenId side, ScreenId below) override;
    void closeScreen(ScreenId id) override;
    void setScreenEnabled(ScreenId id, bool enabled) override;
    void endProgram() override;

    bool isOpen(ScreenId id) const;
    bool hasEnded() const { return m_ended; }
    ScreenWindow *window(ScreenId id) const;
    std::vector<ScreenId> openScreens() const;

    RandomSource &random() override { return *m_random; }

private:
    void open(ScreenId id, ScreenWindow *owner);

    std::unique_ptr<RandomSource> m_random;
    std::array<Factory, screenCount> m_factories;
    std::array<QPointer<ScreenWindow>, screenCount> m_open;
    std::vector<QPointer<ScreenWindow>> m_closing;
    std::function<void()> m_programEnd;
    bool m_ended = false;
};

// The screen registry: opens and closes screens, carries out passages, ends the program.
#pragma once

#include "randomsource.h"
#include "screenid.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ScreenWindow;

class Shell {
public:
    // Builds a screen's window and controls from their initial settings (the load action is
    // run by the shell afterwards). The window is owned by the shell from then on.
    using Factory = std::function<ScreenWindow *(Shell &)>;

    explicit Shell(std::unique_ptr<RandomSource> random = std::make_unique<RandomSource>());
    ~Shell();
    Shell(const Shell &) = delete;
    Shell &operator=(const Shell &) = delete;

    void setFactory(ScreenId id, Factory factory);
    // What ending the program does; by default it leaves the event loop with status 0.
    void setProgramEnd(std::function<void()> end);

    // Start-up: opens Form1.
    void start();

    void openScreen(ScreenId id);
    void closeScreen(ScreenId id);
    void setScreenEnabled(ScreenId id, bool enabled);
    void endProgram();

    bool isOpen(ScreenId id) const;
    bool hasEnded() const { return m_ended; }
    ScreenWindow *window(ScreenId id) const;
    std::vector<ScreenId> openScreens() const;

    RandomSource &random() { return *m_random; }

private:
    std::unique_ptr<RandomSource> m_random;
    std::array<Factory, screenCount> m_factories;
    std::array<QPointer<ScreenWindow>, screenCount> m_open;
    std::vector<QPointer<ScreenWindow>> m_closing;
    std::function<void()> m_programEnd;
    bool m_ended = false;
};

// Plays the real game through random real events and checks the game's invariants after each step.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game.h"
#include "gamemodel.h"
#include "modelcheck.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

class ScreenWindow;
class QWidget;
class PlayerEngine;

// What the watchdog thread reads: the step in progress, since when, and the last steps.
struct StepWatch {
    std::atomic<long> step{0};
    std::atomic<std::chrono::steady_clock::rep> startedAt{0};
    std::mutex trailLock;
    std::string trail;
};

class StressTester {
public:
    explicit StressTester(std::uint64_t seed, StepWatch *watch = nullptr);
    ~StressTester();

    // Runs the given number of steps; returns false at the first broken invariant.
    bool run(long steps);

    const QString &failure() const { return m_failure; }
    long programEnds() const { return m_programEnds; }
    long stepsDone() const { return m_step; }
    // How many steps of each kind were made, for the report.
    QString summary() const;
    // The heap in use: sampled at every fresh start of the game from step `warmUp` on; growth
    // past the bound over the first sample is a failure, a leak.
    void watchMemory(long warmUp, long boundKiB);
    QString memoryReport() const;

private:
    void startGame();
    void step();
    void checkInvariants();
    void checkAgainstModel();
    void checkMemory();
    void reportProgress() const;
    void closeRequest(ScreenWindow *screen);
    void fail(const QString &what);
    void note(const QString &what);
    static QString describe(const QWidget *widget);

    // Event makers.
    void mousePressSomewhere();
    void mouseReleaseHeld();
    void clickSomewhere();
    void pressKey();
    void typeText();
    void pasteText();
    void requestClose();
    void tickTimers();
    void aimAtTheGoal();
    void aimOnForm1(ScreenWindow *form1);
    void aimAtASpecialPair(ScreenWindow *form1);

    QWidget *randomTarget();
    QPoint randomPointIn(const QWidget *widget);
    QString randomText();
    void watchNewScreens();

    std::mt19937_64 m_rng;
    StepWatch *m_watch = nullptr;
    model::EventRecorder m_recorder;
    std::deque<model::Draw> m_draws; // what the random source returned during the step
    PlayerEngine *m_engine = nullptr;
    std::unique_ptr<model::GameModel> m_model;
    std::unique_ptr<Game> m_game;
    bool m_ended = false;
    long m_programEnds = 0;
    long m_step = 0;
    QString m_failure;
    QStringList m_trail; // the last steps, for the failure report

    // A mouse button held down since an earlier step, and where it went down.
    QPointer<QWidget> m_heldOn;
    Qt::MouseButton m_heldButton = Qt::NoButton;

    // What the checks remember.
    qint16 m_lastPressCount = 0;
    std::vector<QPointer<ScreenWindow>> m_closed;
    std::vector<QPointer<ScreenWindow>> m_known;
    QString m_disabledForm1Snapshot;
    QPointer<ScreenWindow> m_form6;
    QStringList m_form6Investors;
    QPointer<ScreenWindow> m_form7;
    bool m_form7Awaiting = false;
    std::vector<long> m_kinds;
    std::array<long, screenCount> m_openings{};
    QMap<QString, long> m_endWays; // the program's ends, by the way the model names
    long m_memoryWarmUp = 0;
    long m_memoryBoundKiB = 0;
    long m_memoryBaseKiB = -1;
    long m_memoryBaseStep = 0;
    long m_memoryLastKiB = -1;
    long m_memoryPeakKiB = 0;
};

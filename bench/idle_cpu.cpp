// CPU time the game takes while the player does nothing: Form1 with no timer running, or Form3
// with the fastest licence chase (50 ms) running.
//
//   idle_cpu idle|chase [SECONDS=10]
//
// Prints the CPU time (user plus system) over the measured seconds, after one second of warm-up.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchgame.h"
#include "procstats.h"

#include "optionbutton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Runs the event loop for the given time.
void runFor(int milliseconds) {
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, [] { QCoreApplication::exit(0); });
    QApplication::exec();
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const bool chase = argc > 1 && std::strcmp(argv[1], "chase") == 0;
    const int seconds = argumentOr(argc, argv, 2, 10);

    BenchGame game;
    game.game().start();
    if (chase) {
        game.shell().openScreen(ScreenId::Form3);
        game.shell().closeScreen(ScreenId::Form1);
        BenchGame::settle();
        game.control<OptionButton>(ScreenId::Form3, "Option3")->setChecked(true);
        game.press(ScreenId::Form3, "Command2");
    }
    runFor(1000);

    const double cpuBefore = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    runFor(seconds * 1000);
    const double cpuMs = (cpuSeconds() - cpuBefore) * 1000.0;
    const double wallMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    std::printf("cpu_ms=%.3f wall_ms_measured=%.1f cpu_percent=%.4f\n", cpuMs, wallMs,
                100.0 * cpuMs / wallMs);
    return 0;
}

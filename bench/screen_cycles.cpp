// Memory after opening and closing every screen many times: each cycle passes from Form1 through
// Form2 ... Form7 back to Form1, opening the next screen before closing the current one, as the
// game's passages do, with painting and deferred deletes run after every step.
//
//   screen_cycles [CYCLES=10000] [WARMUP=200]
//
// Prints the memory before and after the measured cycles (after a warm-up), the growth, the same
// after handing freed heap back to the system (malloc_trim), and the time one cycle takes.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchgame.h"
#include "procstats.h"

#include <QApplication>
#include <QElapsedTimer>

#include <malloc.h>

#include <cstdio>

namespace {

constexpr ScreenId order[] = {ScreenId::Form1, ScreenId::Form2, ScreenId::Form3, ScreenId::Form4,
                              ScreenId::Form5, ScreenId::Form6, ScreenId::Form7};
constexpr int screens = static_cast<int>(std::size(order));

void cycle(BenchGame &game) {
    for (int i = 0; i < screens; ++i) {
        game.shell().openScreen(order[(i + 1) % screens]);
        BenchGame::settle();
        game.shell().closeScreen(order[i]);
        BenchGame::settle();
    }
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const int cycles = argumentOr(argc, argv, 1, 10000);
    const int warmup = argumentOr(argc, argv, 2, 200);

    BenchGame game;
    game.game().start();
    BenchGame::settle();
    for (int i = 0; i < warmup; ++i)
        cycle(game);

    const MemoryFigures before = readMemory();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < cycles; ++i)
        cycle(game);
    const double cycleMs = static_cast<double>(clock.nsecsElapsed()) / 1e6 / cycles;
    const MemoryFigures after = readMemory();
    malloc_trim(0);
    const MemoryFigures trimmed = readMemory();

    std::printf("cycles=%d open_screens=%zu\n", cycles, game.shell().openScreens().size());
    // Private_Clean is left out: it changes whenever another process maps or unmaps the same
    // libraries, as the other runs of this benchmark do.
    std::printf("before_resident_kib=%ld before_private_dirty_kib=%ld before_anonymous_kib=%ld\n",
                before.residentKiB, before.privateDirtyKiB, before.anonymousKiB);
    std::printf("after_resident_kib=%ld after_private_dirty_kib=%ld after_anonymous_kib=%ld\n",
                after.residentKiB, after.privateDirtyKiB, after.anonymousKiB);
    std::printf("growth_resident_kib=%ld growth_private_dirty_kib=%ld growth_anonymous_kib=%ld\n",
                after.residentKiB - before.residentKiB,
                after.privateDirtyKiB - before.privateDirtyKiB,
                after.anonymousKiB - before.anonymousKiB);
    std::printf("trimmed_growth_resident_kib=%ld trimmed_growth_private_dirty_kib=%ld "
                "trimmed_growth_anonymous_kib=%ld\n",
                trimmed.residentKiB - before.residentKiB,
                trimmed.privateDirtyKiB - before.privateDirtyKiB,
                trimmed.anonymousKiB - before.anonymousKiB);
    std::printf("cycle_ms=%.3f\n", cycleMs);
    return 0;
}

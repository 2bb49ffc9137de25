// The cost of a growing staff list: names added to Form1's Combo2 through "Влиться в ряды УЖК",
// and closing Form1 while it holds them.
//
//   list_growth [N ...]            (default: 1000 10000 100000)
//
// For each n, on a fresh Form1 (the figures are named with n: fill_ms_1000 ...): the time to add n
// names, the time of one added name near the n-th (the median of the last 21 presses), and the time
// to close Form1 with its n names, window deletion included. The names are random, so each lands at
// a random place of the list.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchgame.h"

#include "combobox.h"
#include "pushbutton.h"
#include "randomnames.h"
#include "textbox.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double msSince(const QElapsedTimer &clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1000, 10000, 100000};

    BenchGame game;
    game.game().start();
    BenchGame::settle();
    std::mt19937 engine(20261222);

    for (const int n : sizes) {
        auto *combo = game.control<ComboBox>(ScreenId::Form1, "Combo2");
        auto *name = game.control<TextBox>(ScreenId::Form1, "Text2");
        const int initial = combo->entryCount();
        constexpr int lastPresses = 21;
        std::vector<double> lastMs;
        QElapsedTimer fill;
        fill.start();
        for (int i = 1; i <= n; ++i) {
            name->setText(randomName(engine));
            QElapsedTimer one;
            one.start();
            game.press(ScreenId::Form1, "Command2");
            if (i > n - lastPresses)
                lastMs.push_back(msSince(one));
        }
        const double fillMs = msSince(fill);
        BenchGame::settle(); // a paint with the long list, as a real run would
        std::sort(lastMs.begin(), lastMs.end());

        // The passage's closing half, and the deletion the event loop does after it.
        game.shell().openScreen(ScreenId::Form2);
        BenchGame::settle();
        QElapsedTimer close;
        close.start();
        game.shell().closeScreen(ScreenId::Form1);
        BenchGame::settle();
        const double closeMs = msSince(close);

        std::printf("entries_%d=%d fill_ms_%d=%.3f add_ms_%d=%.4f add_max_ms_%d=%.4f "
                    "close_ms_%d=%.3f\n",
                    n, initial + n, n, fillMs, n, lastMs[lastMs.size() / 2], n, lastMs.back(), n,
                    closeMs);
        std::fflush(stdout);

        game.shell().openScreen(ScreenId::Form1);
        game.shell().closeScreen(ScreenId::Form2);
        BenchGame::settle();
    }
    return 0;
}

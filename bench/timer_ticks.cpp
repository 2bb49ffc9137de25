// Timer precision under the real event loop: the intervals between real ticks of a screen's
// Timer1, started through the screen's own buttons.
//
//   timer_ticks form3 INTERVAL TICKS   the licence chase: the option of that speed, then "Старт !"
//   timer_ticks form6 INTERVAL TICKS   the money bag: offers let go until the amount jumps at that
//                                      interval, then "В бой !"
//
// Prints the median, 99th percentile and largest deviation of the intervals from the nominal one,
// and their mean (a drift shows there), in milliseconds. The first tick of a run only starts
// the clock: the interval before it is the one the timer held before the first jump.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchgame.h"

#include "combobox.h"
#include "investor_hunt/huntrules.h"
#include "optionbutton.h"
#include "timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The option button of Form3 whose speed is the interval.
const char *chaseOption(int interval) {
    switch (interval) {
    case 800:
        return "Option1";
    case 400:
        return "Option2";
    case 50:
        return "Option3";
    default:
        return nullptr;
    }
}

// Starts the chase at the interval through the screen's buttons; false when no option has that
// speed.
bool startChase(BenchGame &game, int interval) {
    const char *option = chaseOption(interval);
    if (option == nullptr)
        return false;
    game.control<OptionButton>(ScreenId::Form3, option)->setChecked(true); // it sets the speed
    game.press(ScreenId::Form3, "Command2");
    return true;
}

// Makes offers until the amount on offer jumps at the interval, then starts the hunt; false when
// no offer of 10000 does.
bool startHunt(BenchGame &game, int interval) {
    auto *amount = game.control<ComboBox>(ScreenId::Form6, "Combo1");
    game.press(ScreenId::Form6, "Command1");
    for (int offer = 0; offer < 10000; ++offer) {
        if (investor_hunt::jumpInterval(amount->shownText()) == interval) {
            game.press(ScreenId::Form6, "Command3");
            return true;
        }
        game.press(ScreenId::Form6, "Command4");
    }
    return false;
}

double quantile(std::vector<double> sorted, double p) {
    std::sort(sorted.begin(), sorted.end());
    const double position = p * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] +
           (sorted[above] - sorted[below]) * (position - static_cast<double>(below));
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s form3|form6 INTERVAL TICKS\n", argv[0]);
        return 2;
    }
    const bool chase = std::strcmp(argv[1], "form3") == 0;
    const int interval = argumentOr(argc, argv, 2, 400);
    const int ticks = argumentOr(argc, argv, 3, 40);
    const ScreenId id = chase ? ScreenId::Form3 : ScreenId::Form6;

    BenchGame game;
    game.game().start();
    game.shell().openScreen(id);
    game.shell().closeScreen(ScreenId::Form1);
    BenchGame::settle();

    auto *timer = game.control<Timer>(id, "Timer1");
    if (!(chase ? startChase(game, interval) : startHunt(game, interval))) {
        std::printf("unavailable=1\n");
        return 0;
    }

    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> stamps;
    QObject::connect(timer, &Timer::ticked, &app, [&] {
        stamps.push_back(clock.nsecsElapsed());
        if (static_cast<int>(stamps.size()) > ticks)
            QCoreApplication::exit(0);
    });
    // A run that stops ticking ends all the same, and says so.
    QTimer::singleShot((ticks + 3) * interval + 5000, &app, [] { QCoreApplication::exit(1); });
    const int status = QApplication::exec();
    if (status != 0 || stamps.size() < 3) {
        std::printf("stalled=1 ticks=%zu\n", stamps.size());
        return 1;
    }

    std::vector<double> deviations;
    double sum = 0;
    for (std::size_t i = 1; i < stamps.size(); ++i) {
        const double ms = static_cast<double>(stamps[i] - stamps[i - 1]) / 1e6;
        sum += ms;
        deviations.push_back(std::abs(ms - interval));
    }
    std::printf("intervals=%zu mean_ms=%.3f median_dev_ms=%.3f p99_dev_ms=%.3f max_dev_ms=%.3f\n",
                deviations.size(), sum / static_cast<double>(deviations.size()),
                quantile(deviations, 0.5), quantile(deviations, 0.99),
                *std::max_element(deviations.begin(), deviations.end()));
    return 0;
}

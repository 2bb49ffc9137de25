// Micro-benchmarks of the rules and of the layer's sorted lists: what one press or tick costs.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "randomnames.h"

#include "combobox.h"
#include "controls.h"
#include "randomsource.h"
#include "sortedlistmodel.h"

#include "generator/phraselists.h"
#include "generator/specialcombination.h"
#include "investor_hunt/huntrules.h"
#include "licence_chase/chaserules.h"
#include "ratings/ratingfigures.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// The spread of the repetitions beside Google Benchmark's mean, median and deviation.
double fastest(const std::vector<double> &v) {
    return *std::min_element(v.begin(), v.end());
}
double slowest(const std::vector<double> &v) {
    return *std::max_element(v.begin(), v.end());
}
#define PULTOKRAT_BENCHMARK(function)                                                              \
    BENCHMARK(function)->ComputeStatistics("min", fastest)->ComputeStatistics("max", slowest)

QStringList randomNames(int count, unsigned seed) {
    std::mt19937 engine(seed);
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names << randomName(engine);
    return names;
}

// One name added to a sorted list that already holds n entries. The entry is taken out again
// outside the timing, so every iteration meets the same n.
void sortedModelInsert(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    SortedListModel model(true);
    model.addEntries(randomNames(n, 1));
    const QStringList names = randomNames(1024, 2);
    int i = 0;
    for (auto _ : state) {
        const int row = model.addEntry(names[i++ % names.size()]);
        state.PauseTiming();
        model.removeEntry(row);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
PULTOKRAT_BENCHMARK(sortedModelInsert)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();

// A sorted list filled one name at a time up to n entries: the whole cost of a growing list.
void sortedModelFill(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    const QStringList names = randomNames(n, 3);
    for (auto _ : state) {
        auto model = std::make_unique<SortedListModel>(true);
        for (const QString &name : names)
            model->addEntry(name);
        benchmark::DoNotOptimize(model->count());
        state.PauseTiming(); // the list's destruction is not part of filling it
        model.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
PULTOKRAT_BENCHMARK(sortedModelFill)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

// The same through the combo box of the staff list (a sorted drop-down box with an edit field,
// on a shown window), so that the box's and its list view's reactions are counted too.
void sortedComboInsert(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    QWidget window;
    ComboBox *combo = makeCombo(&window, {.name = "Combo2",
                                          .place = {3360, 1920, 2535, 315},
                                          .sorted = true,
                                          .entries = randomNames(n, 1)});
    window.show();
    QCoreApplication::processEvents();
    const QStringList names = randomNames(1024, 2);
    int i = 0;
    for (auto _ : state) {
        combo->addEntry(names[i++ % names.size()]);
        state.PauseTiming();
        combo->removeEntry(combo->entryCount() / 2);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
PULTOKRAT_BENCHMARK(sortedComboInsert)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();

// One tick of the money bag without its widget: the draw, the cell and the next interval.
void moneyBagTick(benchmark::State &state) {
    RandomSource random;
    random.reseedFromClock();
    const QStringList &amounts = investor_hunt::amountTexts();
    int i = 0;
    for (auto _ : state) {
        const QPoint cell = investor_hunt::bagCell(random.randomPick(30));
        const int interval = investor_hunt::jumpInterval(amounts[i++ % amounts.size()]);
        benchmark::DoNotOptimize(cell);
        benchmark::DoNotOptimize(interval);
    }
}
PULTOKRAT_BENCHMARK(moneyBagTick);

// A catch's arithmetic: the capital and the amount read from their texts, the sum written back.
void capitalRoundTrip(benchmark::State &state) {
    const QStringList &amounts = investor_hunt::amountTexts();
    QString capital = QStringLiteral("0");
    int i = 0;
    for (auto _ : state) {
        capital = investor_hunt::addToCapital(capital, amounts[i++ % amounts.size()]);
        if (capital.size() > 8)
            capital = QStringLiteral("0");
        benchmark::DoNotOptimize(capital);
    }
}
PULTOKRAT_BENCHMARK(capitalRoundTrip);

// The release rule on the generator button: the shown person and ending against the fatal pairs,
// over every pair of the initial lists (most are no match, as in play).
void specialCombinationCheck(benchmark::State &state) {
    const QStringList &persons = generator::persons();
    const QStringList &endings = generator::endings();
    qsizetype i = 0;
    for (auto _ : state) {
        const bool fatal = generator::isSpecialCombination(
            persons[i % persons.size()], endings[(i / persons.size()) % endings.size()]);
        benchmark::DoNotOptimize(fatal);
        ++i;
    }
}
PULTOKRAT_BENCHMARK(specialCombinationCheck);

// One press of "узнать рейтинг и долю" without its widgets, and the verdict's reading: the two
// draws, the figures, their texts in the locale, and the share read back from its text.
void ratingFiguresRoundTrip(benchmark::State &state) {
    const QLocale locale = state.range(0) == 0 ? QLocale::c() : QLocale(QLocale::Russian);
    RandomSource random;
    random.reseedFromClock();
    for (auto _ : state) {
        const float share = ratings::shareFigure(random.nextRandom(), 41);
        const float rating =
            ratings::ratingFigure(random.nextRandom(), ratings::shareWholePart(share));
        const ratings::RatingTexts texts = ratings::ratingTexts(rating, share, locale);
        const double readBack = ratings::shareFromText(texts.share, locale);
        benchmark::DoNotOptimize(readBack);
    }
}
PULTOKRAT_BENCHMARK(ratingFiguresRoundTrip)->ArgName("decimal_comma")->Arg(0)->Arg(1);

// One tick of the licence chase without its widgets: the draw and both cells.
void licenceTick(benchmark::State &state) {
    RandomSource random;
    random.reseedFromClock();
    for (auto _ : state) {
        const int n = random.randomPick(licence_chase::cellCount);
        benchmark::DoNotOptimize(licence_chase::licenceCell(n));
        benchmark::DoNotOptimize(licence_chase::tauntCell(n));
    }
}
PULTOKRAT_BENCHMARK(licenceTick);

} // namespace

int main(int argc, char **argv) {
    // The combo boxes need an application; the offscreen platform unless another is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

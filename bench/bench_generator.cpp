// Cost of one press of the order generator, and of adding many names to the staff list.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controlfinder.h"
#include "controls.h"
#include "fonts.h"
#include "generator/form1.h"
#include "shell.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A desk on the real random source, with a second screen open so that closing the desk between
// rounds never ends the program.
struct Desk {
    GeneratorMemory memory;
    Shell shell;

    Desk() {
        shell.setFactory(ScreenId::Form1, [this](ScreenHost &s) { return new Form1(s, memory); });
        shell.setFactory(ScreenId::Form2,
                         [](ScreenHost &s) { return new ScreenWindow(s, ScreenId::Form2); });
        shell.setProgramEnd([] {});
        shell.openScreen(ScreenId::Form2);
    }

    ScreenWindow *open() {
        shell.openScreen(ScreenId::Form1);
        return shell.window(ScreenId::Form1);
    }

    void close() {
        shell.closeScreen(ScreenId::Form1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Names spread over the whole alphabet of the list, so that they land all over it.
QStringList scatteredNames(int n) {
    QStringList names;
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names << u"Сотруднику №"_s + QString::number((static_cast<qint64>(i) * 7919) % n);
    return names;
}

void addNames(ScreenWindow *form, const QStringList &names) {
    auto *text2 = control<TextBox>(form, "Text2");
    auto *join = control<PushButton>(form, "Command2");
    for (const QString &name : names) {
        text2->setText(name);
        join->pressFromCode();
    }
}

// One press of the generator button: re-seed, three picks, the order text; with the given
// number of names added to the staff list beforehand.
void generatorPress(benchmark::State &state) {
    Desk desk;
    ScreenWindow *form = desk.open();
    addNames(form, scatteredNames(static_cast<int>(state.range(0))));
    auto *generator = control<PushButton>(form, "Command1");
    auto *text1 = control<TextBox>(form, "Text1");
    for (auto _ : state) {
        desk.memory.pressCount = 0; // stay clear of the 20-press rule
        generator->pressFromCode();
        benchmark::DoNotOptimize(text1->text().size());
    }
    desk.close();
}

// Adding n names to Combo2 by pressing "Влиться в ряды УЖК" n times on a fresh desk.
void addingNames(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    const QStringList names = scatteredNames(n);
    Desk desk;
    for (auto _ : state) {
        state.PauseTiming();
        ScreenWindow *form = desk.open();
        state.ResumeTiming();
        addNames(form, names);
        state.PauseTiming();
        desk.close();
        state.ResumeTiming();
    }
    state.counters["per_name"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(generatorPress)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(addingNames)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

int main(int argc, char **argv) {
    // Widgets need a display; the offscreen platform gives them one without a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    installGameFonts();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

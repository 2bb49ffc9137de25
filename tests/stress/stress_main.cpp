// The stress tester's command line: --steps N --seed S (the seed is printed for replaying).
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stresstester.h"

#include "classiclook.h"
#include "fonts.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <random>

namespace {

// QTest remarks on every event a widget leaves unaccepted, as random events often are; those
// remarks would drown the report, everything else is printed.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (message.contains(QLatin1String("not accepted by receiving widget")) ||
        message.contains(QLatin1String("does not support raise()")) ||
        message.contains(QLatin1String("does not support grabbing")))
        return;
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char *argv[]) {
    qInstallMessageHandler(quietHandler);
    long steps = 20000;
    std::uint64_t seed = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray option = argv[i];
        if (option == "--steps")
            steps = std::atol(argv[i + 1]);
        else if (option == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installClassicLook();
    installGameFonts();

    std::printf("stress: seed %llu, %ld steps\n", static_cast<unsigned long long>(seed), steps);
    std::fflush(stdout);
    QElapsedTimer clock;
    clock.start();
    StressTester tester(seed);
    const bool ok = tester.run(steps);
    std::printf("stress: %ld steps in %.1f s, %ld program ends, events: %s\n", tester.stepsDone(),
                static_cast<double>(clock.elapsed()) / 1000.0, tester.programEnds(),
                qPrintable(tester.summary()));
    if (!ok) {
        std::printf("stress: FAILED at %s (replay with --seed %llu --steps %ld)\n",
                    qPrintable(tester.failure()), static_cast<unsigned long long>(seed), steps);
        std::printf("0 passed, 1 failed\n");
        return 1;
    }
    std::printf("1 passed, 0 failed\n");
    return 0;
}

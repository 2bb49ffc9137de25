// The stress tester's command line: --steps N --seed S (the seed is printed for replaying),
// --step-limit SECONDS (a step that takes longer is a hang: the watchdog prints it and aborts),
// --heap-growth-mib MIB (the heap in use at a fresh start of the game may grow this much after the
// warm-up; more is a leak).
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stresstester.h"

#include "classiclook.h"
#include "fonts.h"

#include <QApplication>
#include <QElapsedTimer>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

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

// A hang detector, not a timing test: a step that has not returned after the limit stops the
// run with its seed, its number and the steps before it.
class Watchdog {
public:
    Watchdog(StepWatch &watch, std::uint64_t seed, double limitSeconds)
        : m_watch(watch), m_seed(seed), m_limit(std::chrono::duration<double>(limitSeconds)),
          m_thread([this] { watchSteps(); }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    void watchSteps() {
        std::unique_lock lock(m_lock);
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(200), [this] { return m_stop; })) {
            const auto started = std::chrono::steady_clock::time_point(
                std::chrono::steady_clock::duration(m_watch.startedAt.load()));
            if (m_watch.step.load() == 0 || std::chrono::steady_clock::now() - started < m_limit)
                continue;
            std::string trail;
            {
                const std::lock_guard trailLock(m_watch.trailLock);
                trail = m_watch.trail;
            }
            std::printf("stress: FAILED at step %ld: the step has run for more than %.1f s\n"
                        "  last steps:\n    %s\n(replay with --seed %llu --steps %ld)\n"
                        "0 passed, 1 failed\n",
                        m_watch.step.load(), m_limit.count(), trail.c_str(),
                        static_cast<unsigned long long>(m_seed), m_watch.step.load());
            std::fflush(stdout);
            std::abort();
        }
    }

    StepWatch &m_watch;
    std::uint64_t m_seed;
    std::chrono::duration<double> m_limit;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace

int main(int argc, char *argv[]) {
    qInstallMessageHandler(quietHandler);
    long steps = 20000;
    double stepLimit = 5.0;
    long heapGrowthMiB = 16;
    std::uint64_t seed = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray option = argv[i];
        if (option == "--steps")
            steps = std::atol(argv[i + 1]);
        else if (option == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (option == "--step-limit")
            stepLimit = std::atof(argv[i + 1]);
        else if (option == "--heap-growth-mib")
            heapGrowthMiB = std::atol(argv[i + 1]);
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
    StepWatch watch;
    StressTester tester(seed, &watch);
    tester.watchMemory(10000, heapGrowthMiB * 1024);
    bool ok = false;
    {
        const Watchdog watchdog(watch, seed, stepLimit);
        ok = tester.run(steps);
    }
    std::printf("stress: %ld steps in %.1f s, %ld program ends, events: %s\n", tester.stepsDone(),
                static_cast<double>(clock.elapsed()) / 1000.0, tester.programEnds(),
                qPrintable(tester.summary()));
    std::printf("stress: %s\n", qPrintable(tester.memoryReport()));
    if (!ok) {
        std::printf("stress: FAILED at %s (replay with --seed %llu --steps %ld)\n",
                    qPrintable(tester.failure()), static_cast<unsigned long long>(seed), steps);
        std::printf("0 passed, 1 failed\n");
        // Out before LeakSanitizer's check at exit, which aborts when it finds the leak.
        std::fflush(stdout);
        return 1;
    }
    std::printf("1 passed, 0 failed\n");
    std::fflush(stdout);
    return 0;
}

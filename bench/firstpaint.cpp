// An event filter that asks the loop to end on the first paint; the paint itself still runs.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "firstpaint.h"

#include "procstats.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

class FirstPaintExit : public QObject {
public:
    explicit FirstPaintExit(int stayMs) : m_stayMs(stayMs) {}

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Takes effect when control is back in the loop, after the window and its
            // children have painted and the backing store has been flushed.
            if (m_stayMs > 0)
                QTimer::singleShot(m_stayMs, Qt::PreciseTimer, [] { QCoreApplication::exit(0); });
            else
                QCoreApplication::exit(0);
        }
        return false;
    }

private:
    int m_stayMs;
    bool m_seen = false;
};

} // namespace

int runUntilFirstPaint(QWidget *window) {
    const bool exitAfterPaint =
        qEnvironmentVariableIntValue("PULTOKRAT_EXIT_AFTER_FIRST_PAINT") == 1;
    const int stayMs = qEnvironmentVariableIntValue("PULTOKRAT_STAY_AFTER_FIRST_PAINT_MS");
    FirstPaintExit filter(stayMs);
    if (exitAfterPaint && window != nullptr)
        window->installEventFilter(&filter);
    const int status = QApplication::exec();
    if (exitAfterPaint && stayMs <= 0) {
        // The moment the first paint has reached the screen, on the clock that repeat starts its
        // runs by, so that it can tell the time to it from the time to the process's end.
        const auto painted = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("painted_at_ns=%lld ",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(painted).count()));
        printMemory(stdout, readMemory());
        std::fflush(stdout);
    }
    return status;
}

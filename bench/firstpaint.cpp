// An event filter that asks the loop to end on the first paint; the paint itself still runs.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "firstpaint.h"

#include "procstats.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

class FirstPaintExit : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Takes effect when control is back in the loop, after the window and its
            // children have painted and the backing store has been flushed.
            QCoreApplication::exit(0);
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

int runUntilFirstPaint(QWidget *window) {
    const bool exitAfterPaint =
        qEnvironmentVariableIntValue("PULTOKRAT_EXIT_AFTER_FIRST_PAINT") == 1;
    FirstPaintExit filter;
    if (exitAfterPaint && window != nullptr)
        window->installEventFilter(&filter);
    const int status = QApplication::exec();
    if (exitAfterPaint) {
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

// Interval timers of a screen: precise, stopped with their screen, tickable from tests.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

class Timer : public QObject {
    Q_OBJECT

public:
    Timer(int intervalMs, QObject *parent);

    bool isOn() const { return m_timer.isActive(); }
    // Switching on a timer that is on changes nothing; its countdown goes on.
    void setOn(bool on);
    int interval() const { return m_timer.interval(); }
    // Milliseconds left until the next tick; -1 while off.
    int remainingTime() const { return m_timer.remainingTime(); }
    // An interval set while on, also from inside a tick, governs the time to the next tick.
    void setInterval(int ms) { m_timer.setInterval(ms); }

    // Runs the tick action at once, as the interval running out would.
    void tick();

signals:
    void ticked();

private:
    QTimer m_timer;
};

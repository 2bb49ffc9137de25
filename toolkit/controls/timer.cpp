// Timer: Qt's precise timer, since the coarse one drifts by up to 5 %.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "timer.h"

#include "fixedwindow.h"

Timer::Timer(int intervalMs, QObject *parent) : QObject(parent) {
    m_timer.setParent(this); // so that its window finds it when it shuts down
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Timer::tick);
}

void Timer::setOn(bool on) {
    if (on && !m_timer.isActive())
        m_timer.start();
    else if (!on)
        m_timer.stop();
}

void Timer::tick() {
    if (windowIsGone(qobject_cast<QWidget *>(parent()))) {
        m_timer.stop();
        return;
    }
    const ActionScope scope(qobject_cast<QWidget *>(parent()));
    emit ticked();
}

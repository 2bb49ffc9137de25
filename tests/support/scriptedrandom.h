// A random engine and clock that hand out scripted values, and a log of how they were used.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "randomsource.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class ScriptedEngine final : public RandomEngine {
public:
    // Values handed out by next(), in order. Running out hands out 0 and counts an underrun.
    void script(std::initializer_list<float> values) { m_values.append(QList<float>(values)); }
    void script(const QList<float> &values) { m_values.append(values); }

    void seed(float secondsSinceMidnight) override;
    float next() override;

    int draws() const { return m_draws; }
    int seeds() const { return m_seeds; }
    int underruns() const { return m_underruns; }
    int remaining() const { return static_cast<int>(m_values.size()); }
    // "seed" and "draw" in the order they happened.
    const QStringList &log() const { return m_log; }
    void clearLog() { m_log.clear(); }

private:
    QList<float> m_values;
    QStringList m_log;
    int m_draws = 0;
    int m_seeds = 0;
    int m_underruns = 0;
};

// A value r whose pick floor(r * n) is the given index.
float pickValue(int index, int n);

// A random source on a scripted engine and a fixed clock; the engine stays reachable.
struct ScriptedRandom {
    ScriptedEngine *engine = nullptr;
    std::unique_ptr<RandomSource> source;
};
ScriptedRandom makeScriptedRandom(float clockSeconds = 43200.0f);

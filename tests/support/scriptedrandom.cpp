// Scripted randomness for deterministic tests.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptedrandom.h"

void ScriptedEngine::seed(float) {
    ++m_seeds;
    m_log << QStringLiteral("seed");
}

float ScriptedEngine::next() {
    ++m_draws;
    m_log << QStringLiteral("draw");
    if (m_values.isEmpty()) {
        ++m_underruns;
        return 0.0f;
    }
    return m_values.takeFirst();
}

float pickValue(int index, int n) {
    // The middle of the index's band, so that floor(r * n) lands on it without rounding doubt.
    return (static_cast<float>(index) + 0.5f) / static_cast<float>(n);
}

ScriptedRandom makeScriptedRandom(float clockSeconds) {
    auto engine = std::make_unique<ScriptedEngine>();
    ScriptedEngine *raw = engine.get();
    return {raw, std::make_unique<RandomSource>(std::move(engine),
                                                [clockSeconds] { return clockSeconds; })};
}

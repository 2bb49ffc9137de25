// The shared random source: a mixing generator over a 64-bit state, seeded from the clock.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "randomsource.h"

#include <QTime>

#include <bit>
#include <cmath>

namespace {

std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

void MixingEngine::seed(float secondsSinceMidnight) {
    m_state = mix(std::bit_cast<std::uint32_t>(secondsSinceMidnight) ^ 0x5DEECE66Dull);
}

float MixingEngine::next() {
    m_state += 0x9E3779B97F4A7C15ull;
    // 24 random bits make every value exactly representable and strictly below 1.
    const auto bits = static_cast<std::uint32_t>(mix(m_state) >> 40);
    return static_cast<float>(bits) * 0x1p-24f;
}

RandomSource::RandomSource()
    : RandomSource(std::make_unique<MixingEngine>(), &RandomSource::secondsSinceMidnight) {}

RandomSource::RandomSource(std::unique_ptr<RandomEngine> engine, Clock clock)
    : m_engine(std::move(engine)), m_clock(std::move(clock)) {}

void RandomSource::reseedFromClock() {
    m_engine->seed(m_clock());
}

float RandomSource::nextRandom() {
    const float r = m_engine->next();
    // A scripted engine could hand out anything; keep the promise of [0, 1).
    if (!(r >= 0.0f))
        return 0.0f;
    if (r >= 1.0f)
        return std::nextafter(1.0f, 0.0f);
    return r;
}

int RandomSource::randomPick(int n) {
    if (n < 1)
        n = 1;
    const double r = nextRandom();
    const int index = static_cast<int>(std::floor(r * n));
    return index < n ? index : n - 1;
}

float RandomSource::secondsSinceMidnight() {
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

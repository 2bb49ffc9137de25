// The one random source that every screen shares, re-seeded from the time of day.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// What lies behind the random source: replaceable so tests can script every draw.
class RandomEngine {
public:
    virtual ~RandomEngine() = default;
    virtual void seed(float secondsSinceMidnight) = 0;
    // A single-precision value r with 0 <= r < 1.
    virtual float next() = 0;
};

// A small counter-based generator: different seeds give different sequences.
class MixingEngine final : public RandomEngine {
public:
    void seed(float secondsSinceMidnight) override;
    float next() override;

private:
    std::uint64_t m_state = 0x9E3779B97F4A7C15ull;
};

class RandomSource {
public:
    using Clock = std::function<float()>;

    // Without arguments: the mixing engine and the wall clock.
    RandomSource();
    RandomSource(std::unique_ptr<RandomEngine> engine, Clock clock);

    void reseedFromClock();
    float nextRandom();
    // floor(r * n) for the next draw r; always within 0 .. n - 1 (n below 1 counts as 1).
    int randomPick(int n);

    // The time of day in seconds since midnight, with its fraction.
    static float secondsSinceMidnight();

private:
    std::unique_ptr<RandomEngine> m_engine;
    Clock m_clock;
};

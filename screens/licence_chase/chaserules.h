// The rules of the licence chase: the three speeds and the cells the licence and the taunt jump to.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>

namespace licence_chase {

// One answer to the question: the option button's caption, the tick interval it sets and the
// taunt it puts in the taunt label.
struct Speed {
    QString caption;
    int intervalMs = 0;
    QString taunt;
};

// Option1, Option2 and Option3, in that order.
const std::array<Speed, 3> &speeds();

// A place in twips within the client area.
struct Cell {
    int left = 0;
    int top = 0;
    friend constexpr bool operator==(const Cell &, const Cell &) = default;
};

// Each tick draws one index n from 0 to 48 and places both controls by it.
constexpr int cellCount = 49;

// The licence button: 7 rows by 9 columns, of which 49 cells are reached, one for each n.
constexpr Cell licenceCell(int n) {
    return {200 + 1040 * (n % 9), 200 + 670 * (n / 7)};
}

// The taunt label: 25 rows by 5 columns, always above the question and the row of buttons.
constexpr Cell tauntCell(int n) {
    return {200 + 1100 * (n % 5), 200 + 130 * (n / 2)};
}

} // namespace licence_chase

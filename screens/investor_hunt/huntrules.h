// The rules of the investor hunt that need no widget: the bag's grid, the jump interval, money.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

namespace investor_hunt {

// The cell of the money bag for a draw n of 0..29, in twips (x = left, y = top). Rows follow
// n div 5 and columns n mod 6, so every n has a cell of its own and the six cells at row k,
// column 5 - k are never reached.
constexpr QPoint bagCell(int n) {
    return {200 + 770 * (n % 6), 200 + 695 * (n / 5)};
}

// The milliseconds to the bag's next jump for the offered amount: big money jumps fast,
// the three smallest sums slowly.
int jumpInterval(const QString &amount);

// A whole number from its text; the single spaces between digit groups ("50 000 000") are
// ignored.
qint32 readWholeNumber(const QString &text);
// Plain decimal digits, no separators.
QString writeWholeNumber(qint32 value);
// The capital after the amount has been added, as the capital's text.
QString addToCapital(const QString &capital, const QString &amount);

// "Газпром " with "1 000" gives "Газпром - $ 1 000": the investor's own trailing space stands
// before the dash.
QString shareholderEntry(const QString &investor, const QString &amount);

// The 21 amounts in the order the amount box keeps them (it is not sorted).
const QStringList &amountTexts();
// The 20 investors, each ending with one space, in alphabetical order.
const QStringList &investorTexts();

} // namespace investor_hunt

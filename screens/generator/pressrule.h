// The 20-press rule: the generator button ends the boss's career at the 21st press of the run.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace generator {

// The last press of the generator button that still gives an order; every later press of the run
// ends the career instead.
constexpr int lastPressOfACareer = 20;

// The press count after one more press. The count only ever grows; it stops at the top of its
// range instead of wrapping to a negative value, which would let a long-finished career run on
// for thousands of orders.
qint16 countedPress(qint16 pressCount);

// Whether the press that brought the count to pressCount ends the career instead of giving an
// order.
bool pressEndsTheCareer(qint16 pressCount);

} // namespace generator

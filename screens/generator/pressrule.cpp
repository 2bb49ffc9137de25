// The 20-press rule and the press count it reads.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pressrule.h"

#include <limits>

namespace generator {

qint16 countedPress(qint16 pressCount) {
    if (pressCount < std::numeric_limits<qint16>::max())
        ++pressCount;
    return pressCount;
}

bool pressEndsTheCareer(qint16 pressCount) {
    return pressCount > lastPressOfACareer;
}

} // namespace generator

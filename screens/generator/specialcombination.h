// The pairs of person and ending whose order ends the boss's career on the spot.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace generator {

// True when the shown person and ending make one of the six fatal pairs, or the person is empty.
// The texts are compared exactly: letter case and every blank count.
bool isSpecialCombination(const QString &person, const QString &ending);

} // namespace generator

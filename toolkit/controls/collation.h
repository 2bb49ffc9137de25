// The order of the sorted lists: letter case ignored, ё like е, then code points.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace collation {

// Lower case with ё folded into е; two texts sort by comparing their keys.
QString sortKey(const QString &text);

} // namespace collation

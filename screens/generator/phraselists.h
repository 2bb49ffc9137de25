// The three phrase lists that every order is joined from: openings, persons, endings.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace generator {

// Sentence openings; each ends with one space, so the person follows directly.
const QStringList &openings();
// Persons in the dative case, the staff the orders go to; no blank at either end.
const QStringList &persons();
// Endings; each begins with one space, so it follows the person directly.
const QStringList &endings();

} // namespace generator

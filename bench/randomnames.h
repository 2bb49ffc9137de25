// Distinct staff names spread over the whole alphabet, for filling sorted lists in benchmarks.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <random>

// "Игроку " and seven random lower-case Cyrillic letters, the first of them in upper case half
// of the time, so that names land all over a sorted list and letter case is exercised.
inline QString randomName(std::mt19937 &engine) {
    std::uniform_int_distribution<int> letter(0, 31);
    QString name = QStringLiteral(u"Игроку ");
    for (int i = 0; i < 7; ++i)
        name += QChar(static_cast<char16_t>(u'а' + letter(engine)));
    if (engine() % 2 == 0)
        name[7] = name[7].toUpper();
    return name;
}

// The speed table of the licence chase.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chaserules.h"

using namespace Qt::Literals::StringLiterals;

namespace licence_chase {

const std::array<Speed, 3> &speeds() {
    static const std::array<Speed, 3> table = {{
        {u"Бубенцов - Наш Президент !!!"_s, 800, u"А надувное бревно не пробовали ?"_s},
        {u"Кто, кто ... а что поделаешь ?"_s, 400, u"А кто сказал, что будет легко ?"_s},
        {u"Крошка Цахес, aka Ошибка 2000"_s, 50, u"Ишь, чего захотели !"_s},
    }};
    return table;
}

} // namespace licence_chase

// The six fatal pairs, and the empty person that ends a career whatever the ending.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "specialcombination.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

struct FatalPair {
    QString person;
    QString ending;
};

const std::array<FatalPair, 6> &fatalPairs() {
    static const std::array<FatalPair, 6> pairs = {{
        {u"Родиону Грачикову"_s, u" тянуть лямку дневных новостей ..."_s},
        {u"Родиону Грачикову"_s, u" резвиться в утренних новостях !"_s},
        {u"Полине Ракитиной"_s, u" тянуть лямку дневных новостей ..."_s},
        {u"Полине Ракитиной"_s, u" резвиться в утренних новостях !"_s},
        {u"Полине Ракитиной"_s, u" осваивать питерское произношение !"_s},
        {u"Хрюну Моржову"_s, u" завсегдатайничать у Хрюна на кухне !"_s},
    }};
    return pairs;
}

} // namespace

namespace generator {

bool isSpecialCombination(const QString &person, const QString &ending) {
    // An order to nobody at all counts as fatal too.
    if (person.isEmpty())
        return true;
    for (const FatalPair &pair : fatalPairs()) {
        if (person == pair.person && ending == pair.ending)
            return true;
    }
    return false;
}

} // namespace generator

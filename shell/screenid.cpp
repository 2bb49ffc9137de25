// The frame table of the seven screens.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenid.h"

using namespace Qt::Literals::StringLiterals;

// Looks a screen up in function-local statics, built once on the first call, so the returned
// reference stays valid after the call and repeated lookups, as in ScreenWindow's constructor,
// build nothing anew.
const ScreenFrame &screenFrame(ScreenId id) {
    static const QString common =
        u"\"Пультократ\" - программа для тех, кто знает толк в телевидении !"_s;
    static const ScreenFrame desk{common, 10080, 5880, true, WindowIcon::Program};
    static const ScreenFrame licenceLost{common, 10080, 5880, false, WindowIcon::None};
    static const ScreenFrame chase{common, 10080, 5880, false, WindowIcon::None};
    static const ScreenFrame victory{common, 10080, 5880, true, WindowIcon::Program};
    static const ScreenFrame rally{common, 10050, 5850, false, WindowIcon::None};
    static const ScreenFrame hunt{common, 10050, 5850, false, WindowIcon::None};
    static const ScreenFrame ratings{u"Авто-определитель рейтингов ТВС"_s, 4695, 4230, false,
                                     WindowIcon::Ratings};
    switch (id) {
    case ScreenId::Form1:
        return desk;
    case ScreenId::Form2:
        return licenceLost;
    case ScreenId::Form3:
        return chase;
    case ScreenId::Form4:
        return victory;
    case ScreenId::Form5:
        return rally;
    case ScreenId::Form6:
        return hunt;
    // Form7 leaves the switch for the return below it, which gives every path a result; a value
    // outside the enumeration would get the ratings frame too.
    case ScreenId::Form7:
        break;
    }
    return ratings;
}

QString screenName(ScreenId id) {
    // indexOf counts from 0 in declaration order, so Form7 has index 6 and gives "Form7";
    // reordering the enumerators would change the names.
    return u"Form"_s + QString::number(indexOf(id) + 1);
}

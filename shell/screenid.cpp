// The frame table of the seven screens.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenid.h"

using namespace Qt::Literals::StringLiterals;

// Looks up a screen's frame in a table built on the first call and shared by later ones. The row
// is found by the enum's position, so the rows must keep the order of ScreenId.
const ScreenFrame &screenFrame(ScreenId id) {
    static const QString common =
        u"\"Пультократ\" - программа для тех, кто знает толк в телевидении !"_s;
    static const std::array<ScreenFrame, screenCount> frames = {{
        {common, 10080, 5880, true, WindowIcon::Program},
        {common, 10080, 5880, false, WindowIcon::None},
        {common, 10080, 5880, false, WindowIcon::None},
        {common, 10080, 5880, true, WindowIcon::Program},
        {common, 10050, 5850, false, WindowIcon::None},
        {common, 10050, 5850, false, WindowIcon::None},
        {u"Авто-определитель рейтингов ТВС"_s, 4695, 4230, false, WindowIcon::Ratings},
    }};
    return frames[static_cast<std::size_t>(indexOf(id))];
}

QString screenName(ScreenId id) {
    // Positions count from 0 and names from 1: position 6 gives "Form7".
    return u"Form"_s + QString::number(indexOf(id) + 1);
}

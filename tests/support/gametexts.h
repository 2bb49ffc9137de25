// The game's texts as the tests know them, typed in from the rules of the game: the screen tests
// and the stress tester's model hold this one copy of their own, so that a changed list in the
// screens shows up as a difference.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace gametexts {

// Form1's three lists in their sorted order, as a fresh Form1 holds them.
extern const QStringList openings;
extern const QStringList persons;
extern const QStringList endings;
extern const QString welcomeText;

// Form7: the programmes, and the critics' remarks for a share below and above 15.
extern const QStringList programmeTitles;
extern const QStringList lowShareRemarks;
extern const QStringList highShareRemarks;

// Form6: the amounts in their fixed order and the investors in their sorted order.
extern const QStringList amounts;
extern const QStringList investors;
extern const QStringList listHeading;
extern const QStringList wonLines;

// Form5: the captions of Command2 and the texts of Label1 through the rally's steps.
extern const QStringList rallyCaptions;
extern const QString rallyText;
extern const QString courtLostText;

// Form3: the interval and the taunt of each option button.
extern const int chaseIntervals[3];
extern const QStringList taunts;

} // namespace gametexts

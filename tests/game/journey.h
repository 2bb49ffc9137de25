// The player's way from the start of the program to each characteristic look of every screen,
// through real clicks, keys and ticks on a scripted random source.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "testgame.h"

#include <QString>

#include <vector>

enum class Look {
    DeskFresh,        // Form1 as it opens
    DeskBusy,         // Form1: the longest order, the lists shown, the editor fired
    RatingsLowShare,  // Form7: the longest programme, figures, the longest low-share remark
    RatingsHighShare, // Form7: the same with the longest high-share remark
    LicenceLost,      // Form2
    Rally,            // Form5 as it opens
    CourtLost,        // Form5 after the lawsuit
    Farewell,         // Form5 at the last step
    HuntFresh,        // Form6 as it opens
    Hunting,          // Form6: the longest offer, the bag jumping
    HuntWon,          // Form6: 100 000 000 collected, the list of shareholders shown
    ChaseSlow,        // Form3: chasing at each speed, the mouse held on the background so the
    ChaseMiddle,      //        taunt of that speed shows
    ChaseFast,
    Victory, // Form4
};

struct LookInfo {
    Look look;
    const char *name; // also the screenshot's file name
    ScreenId screen;
};

const std::vector<LookInfo> &allLooks();

class Journey {
public:
    explicit Journey(TestGame &game) : m_t(game) {}

    // Plays from the program's start to the look; on failure error() says which step failed.
    [[nodiscard]] bool reach(Look look);
    const QString &error() const { return m_error; }

    // Lets go of a mouse button that a look holds down.
    void letGo();

    // The entry whose text is widest in the box's own font.
    static int widestEntry(const ComboBox *combo);

private:
    bool fail(const QString &why);
    bool expectOpen(ScreenId screen, const char *step);

    bool toDeskBusy();
    bool toRatings(bool highShare);
    bool toLicenceLost();
    bool toRally(int steps);
    bool toHunt();
    bool toHunting();
    bool toHuntWon();
    bool toChase(int speed);
    bool toVictory();

    TestGame &m_t;
    QString m_error;
    QWidget *m_held = nullptr;
    QPoint m_heldAt;
};

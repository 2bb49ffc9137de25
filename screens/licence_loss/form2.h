// The licence-lost screen: the channel is off the air, and the player picks the contest or the
// rally.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screenwindow.h"

class Label;
class PushButton;

class Form2 : public ScreenWindow {
    Q_OBJECT

public:
    explicit Form2(ScreenHost &host);

private:
    void goToContest();
    void goToRally();

    Label *m_announcement = nullptr;
    PushButton *m_contest = nullptr;
    PushButton *m_rally = nullptr;
};

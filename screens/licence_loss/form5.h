// The rally screen: nobody came; the contest again, or the lawsuit, the lost case and the
// underground.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screenwindow.h"

class Label;
class PushButton;

class Form5 : public ScreenWindow {
    Q_OBJECT

public:
    explicit Form5(ScreenHost &host);

private:
    void goToContest();
    void takeRallyStep();

    Label *m_story = nullptr;
    PushButton *m_contest = nullptr;
    PushButton *m_rally = nullptr;
};

// The win screen: the victory text, then a new game or the end of the program.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screenwindow.h"

class Form4 : public ScreenWindow {
    Q_OBJECT

public:
    explicit Form4(ScreenHost &host);

private:
    void newGame();
    void leave();
};

// What a screen may ask of the shell: passages to other screens, the program's end, and the
// random source they all share.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screenid.h"

class RandomSource;

class ScreenHost {
public:
    virtual void openScreen(ScreenId id) = 0;
    // Opens a side screen that belongs to the screen below it: the window manager keeps it above
    // that screen.
    virtual void openScreenOver(ScreenId side, ScreenId below) = 0;
    virtual void closeScreen(ScreenId id) = 0;
    virtual void setScreenEnabled(ScreenId id, bool enabled) = 0;
    virtual void endProgram() = 0;
    virtual RandomSource &random() = 0;

protected:
    ~ScreenHost() = default;
};

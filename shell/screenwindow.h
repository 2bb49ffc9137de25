// The window of an open screen: its frame from the screen table, and the passages it may take.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fixedwindow.h"
#include "randomsource.h"
#include "screenhost.h"
#include "screenid.h"

class ScreenWindow : public FixedWindow {
    Q_OBJECT

public:
    ScreenWindow(ScreenHost &host, ScreenId id);

    ScreenId screenId() const { return m_id; }

    // The screen's load action: runs once the controls are built, before the window shows.
    virtual void load() {}

protected:
    ScreenHost &shell() const { return m_host; }
    RandomSource &random() const { return m_host.random(); }

    // Every way a screen leaves, each in its order: what comes next opens (or is enabled) first,
    // and this screen closes last. After any of them the screen does nothing further.
    void passTo(ScreenId next);    // open the next screen, then close this one
    void openOver(ScreenId side);  // open a side screen, then disable this one below it
    void returnTo(ScreenId below); // enable the screen below, then close this one
    void closeAndEndProgram();     // close this screen, then end the program

    void closeRequested() override;

private:
    ScreenHost &m_host;
    ScreenId m_id;
};

// The program icon, the ratings icon, or no icon at all.
QIcon screenIcon(WindowIcon icon);

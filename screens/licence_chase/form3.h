// The licence chase: choose a speed, start, and catch the jumping licence button with the mouse.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screenwindow.h"

#include <array>

class Label;
class OptionButton;
class PushButton;
class Timer;

class Form3 : public ScreenWindow {
    Q_OBJECT

public:
    explicit Form3(ScreenHost &host);

    void load() override;

protected:
    void backgroundPressed(Qt::MouseButton button) override;
    void backgroundReleased(Qt::MouseButton button) override;

private:
    void chooseSpeed(int option);
    void startChase();
    void jump();
    void passFocusToStart();
    void catchLicence(Qt::MouseButton button);

    std::array<OptionButton *, 3> m_options = {};
    PushButton *m_start = nullptr;
    PushButton *m_licence = nullptr;
    Label *m_taunt = nullptr;
    Timer *m_jumpTimer = nullptr;
};

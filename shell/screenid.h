// The seven screens of the game and how each is framed.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <array>

enum class ScreenId {
    Form1, // the boss's desk: the order generator, where the game starts (generator)
    Form2, // the licence lost: the contest or the rally (licence_loss)
    Form3, // the licence chase: a question, then the licence to catch (licence_chase)
    Form4, // victory: a new game or the end (licence_chase)
    Form5, // the street rally, the lawsuit lost, underground (licence_loss)
    Form6, // the investor hunt: exactly 100 000 000 to collect (investor_hunt)
    Form7, // the ratings, a side screen over the desk (ratings)
};

constexpr int screenCount = 7;

constexpr std::array<ScreenId, screenCount> allScreens = {
    ScreenId::Form1, ScreenId::Form2, ScreenId::Form3, ScreenId::Form4,
    ScreenId::Form5, ScreenId::Form6, ScreenId::Form7};

constexpr int indexOf(ScreenId id) {
    return static_cast<int>(id);
}

enum class WindowIcon { None, Program, Ratings };

struct ScreenFrame {
    QString caption;
    int widthTwips = 0; // client area
    int heightTwips = 0;
    bool closeBox = false;
    WindowIcon icon = WindowIcon::None;
};

// Caption, client area, close box and icon of a screen.
const ScreenFrame &screenFrame(ScreenId id);

// "Form1" .. "Form7", for object names and messages.
QString screenName(ScreenId id);

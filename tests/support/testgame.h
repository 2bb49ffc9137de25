// The whole game on a scripted random source, with the program's end recorded instead of done.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controlfinder.h"
#include "game.h"
#include "screenwindow.h"
#include "scriptedrandom.h"

#include <QTest>

class TestGame {
public:
    TestGame();
    ~TestGame();

    Game &game() { return *m_game; }
    Shell &shell() { return m_game->shell(); }
    ScriptedEngine &random() { return *m_engine; }
    int programEnds() const { return m_programEnds; }

    // Opens Form1, as the program does at start-up.
    void start() { m_game->start(); }

    ScreenWindow *screen(ScreenId id) const { return m_game->shell().window(id); }

    // A control of an open screen, by its name; never null: a closed screen or a missing control
    // stops the test program with a message (controlfinder.h).
    template <typename T> T *control(ScreenId id, const QString &name) const {
        return ::control<T>(m_game->shell(), id, name);
    }

    // Lets the event loop delete the windows of closed screens.
    static void flushDeletes();

private:
    ScriptedEngine *m_engine = nullptr;
    std::unique_ptr<Game> m_game;
    int m_programEnds = 0;
};

// A left click in the middle of a widget, as the player does it.
void leftClick(QWidget *widget);
// Press and release of one mouse button, each at its own point of the widget.
void mouseClick(QWidget *widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {});
void keyClick(QWidget *widget, Qt::Key key);
// Types the text key by key, each key carrying its character as a keyboard reports it (any
// script; an emoji's surrogate pair in one key), until the widget's screen closes.
// QTest::keyClicks knows only Latin-1.
void typeKeys(QWidget *widget, const QString &text);

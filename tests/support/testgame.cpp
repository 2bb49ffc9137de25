// Test game: scripted randomness, recorded end, and input helpers.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testgame.h"

#include <QCoreApplication>
#include <QPointer>

// Builds the game on a scripted engine and counts program ends. The random source goes to the
// game, so m_engine is a plain pointer that must not outlive m_game.
TestGame::TestGame() {
    ScriptedRandom scripted = makeScriptedRandom();
    m_engine = scripted.engine;
    m_game = std::make_unique<Game>(std::move(scripted.source));
    m_game->shell().setProgramEnd([this] { ++m_programEnds; });
}

TestGame::~TestGame() {
    // The game goes first, so that deletions it defers are already queued for the flush.
    m_game.reset();
    flushDeletes();
}

void TestGame::flushDeletes() {
    // A null receiver means every object; other kinds of event stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void leftClick(QWidget *widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

void mouseClick(QWidget *widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(widget, button, modifiers);
}

void keyClick(QWidget *widget, Qt::Key key) {
    QTest::keyClick(widget, key);
}

void typeKeys(QWidget *widget, const QString &text) {
    QPointer<QWidget> target(widget);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Any key may close the screen, so this is checked before each one.
        if (target.isNull() || windowIsGone(target))
            return;
        const QChar ch = text.at(i);
        QString typed(ch);
        Qt::Key key = ch == u' ' ? Qt::Key_Space : Qt::Key(ch.toUpper().unicode());
        // A surrogate pair fills two QChars; the extra ++i consumes the second, so "a" plus an
        // emoji is three QChars but two keys.
        if (ch.isHighSurrogate() && i + 1 < text.size()) {
            typed += text.at(++i);
            key = Qt::Key_unknown;
        }
        QTest::sendKeyEvent(QTest::Click, target, key, typed, Qt::NoModifier);
    }
}

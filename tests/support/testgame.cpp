// Test game: scripted randomness, recorded end, and input helpers.
#include "testgame.h"

#include <QCoreApplication>

TestGame::TestGame() {
    ScriptedRandom scripted = makeScriptedRandom();
    m_engine = scripted.engine;
    m_game = std::make_unique<Game>(std::move(scripted.source));
    m_game->shell().setProgramEnd([this] { ++m_programEnds; });
}

TestGame::~TestGame() {
    m_game.reset();
    flushDeletes();
}

void TestGame::flushDeletes() {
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

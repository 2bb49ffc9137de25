// Registers each screen's window builder with the shell.
#include "game.h"

#include "generator/form1.h"
#include "investor_hunt/form6.h"
#include "licence_chase/form3.h"
#include "licence_chase/form4.h"
#include "licence_loss/form2.h"
#include "licence_loss/form5.h"
#include "ratings/form7.h"

// Hands the random source to the shell and stores one window builder per ScreenId, Form1 to Form7;
// no form is created here, since a builder runs only when it is called.
Game::Game(std::unique_ptr<RandomSource> random) : m_shell(std::move(random)) {
    // The builder captures this to pass m_generator along, so the Game must stay at its address
    // while the shell can still call it.
    m_shell.setFactory(ScreenId::Form1,
                       [this](Shell &shell) { return new Form1(shell, m_generator); });
    m_shell.setFactory(ScreenId::Form2, [](Shell &shell) { return new Form2(shell); });
    m_shell.setFactory(ScreenId::Form3, [](Shell &shell) { return new Form3(shell); });
    m_shell.setFactory(ScreenId::Form4, [](Shell &shell) { return new Form4(shell); });
    m_shell.setFactory(ScreenId::Form5, [](Shell &shell) { return new Form5(shell); });
    m_shell.setFactory(ScreenId::Form6, [](Shell &shell) { return new Form6(shell); });
    m_shell.setFactory(ScreenId::Form7, [](Shell &shell) { return new Form7(shell); });
}

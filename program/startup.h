// The program's start-up once its application object exists, shared by main() and the start-up
// benchmark so that both take the same steps in the same order.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Game;
class QApplication;
class SingleInstance;

// Qt's Russian texts; the claim on the session bus beside the classic look, the desktop's
// settings, the fonts and the program icon; then, once the claim has its answer or its patience
// is spent, Form1.
// Returns false when a running game took over (it has come to the front): this process ends.
bool startGame(QApplication &app, SingleInstance &instance, Game &game);

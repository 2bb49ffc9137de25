// Qt's own texts (the edit fields' context menus, standard buttons) in Russian, as the game is.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// Loads Qt's Russian translation from Qt's own translations folder, whatever the user's locale:
// every text of the game is Russian. Returns false, leaving Qt's English, where it is missing.
bool installQtTranslation(QCoreApplication &app);

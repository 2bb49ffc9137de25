// The game's own light look, the same on every desktop: the design's fixed text colours (dark
// olive, brown, red) were chosen against the classic light system colours and are readable only
// on them, so the game never takes the desktop's palette or style.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

// The classic light system colours, every role of every colour group set: black text on the
// light grey button face, white boxes, the blue selection.
QPalette classicPalette();

// The Fusion style and the classic palette for the whole application, its tooltips and popup
// menus included. Every game window also sets the palette for itself (FixedWindow), so that no
// later change of the desktop's colours reaches the screens.
void installClassicLook();

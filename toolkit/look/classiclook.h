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

// The game's style: Fusion, which gives every palette that Qt takes from the desktop (its
// general palette, those of particular kinds of widget, again at each change of the desktop's
// colours) the classic colours; tooltips get them too. Called once at start-up.
void installClassicLook();

// A palette that the application itself was handed later gives way to the classic colours
// again, once the running action has returned. Windows call this when the application palette
// changes.
void keepClassicPalette();

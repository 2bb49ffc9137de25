// Start-up timing: run the event loop until a window has painted for the first time.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Runs the application's event loop. With PULTOKRAT_EXIT_AFTER_FIRST_PAINT=1 in the environment
// the loop ends once the window's first paint is done, and the moment of it (painted_at_ns, for
// repeat) and the memory figures are printed then. With PULTOKRAT_STAY_AFTER_FIRST_PAINT_MS=N as
// well, the loop goes on for N ms after the paint, so that an instruction count takes in what the
// desktop has the program do once its window shows; the moment is not printed then.
int runUntilFirstPaint(QWidget *window);

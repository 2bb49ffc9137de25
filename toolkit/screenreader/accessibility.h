// What a screen reader hears of the game's windows and controls: a role that says what each one
// does, and a name that says what it is for.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's own accessible interfaces come before Qt's, from the application object on, for the
// controls whose Qt role or name is wrong for the game: a window is a frame or a dialog, not a
// filler; option buttons are radio buttons; pictures and images are graphics named by their
// tooltips; an outline is the canvas it frames, a line a separator; a combo box is named by what
// it is for, not by the entry it shows.

// Installed as every application object is made (the part is linked whole for this): Qt keeps
// the first interface it made for an object, and a screen reader listening from the start asks
// for a window's interface while the window is still being built.
void installAccessibleInterfaces();

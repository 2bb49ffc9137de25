// What a screen reader hears of the game's windows and controls: a role that says what each one
// does, and a name that says what it is for.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;
class QWidget;

// The game's own accessible interfaces come before Qt's, from the application object on, for the
// controls whose Qt role or name is wrong for the game: a window is a frame or a dialog, not a
// filler; option buttons are radio buttons; pictures and images are graphics named by their
// tooltips; an outline is the canvas it frames, a line a separator; a combo box is named by what
// it is for, not by the entry it shows.

// The name a screen reader says for the control. A combo box's edit field and list carry it too,
// so the focus arriving in the edit field reads the same name.
void setAccessibleNameOf(QWidget *control, const QString &name);

// The label beside a control is its caption: its text names the control, and the screen reader
// is told that the label labels it (Qt's buddy).
void setCaptionLabel(QLabel *label, QWidget *control);

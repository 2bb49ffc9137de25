// Where a control gives its text room, for the tests that look at every text of every look.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>

class QLineEdit;
class QWidget;

// The control's name; a combo box's edit field is known by its box.
QString nameOf(const QWidget *widget);

// The room QLineEdit gives its text: inside the frame and the text margins. With the margins,
// also inside the 2 px QLineEdit keeps free at each side.
QRect lineEditRoom(const QLineEdit *edit, bool withSideMargins = true);

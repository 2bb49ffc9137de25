// A screen's layout table checked on the real controls: text, tooltip, font and place of each
// control, and the screen's frame; and whether a text fits the control it is shown in.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screenid.h"

#include <QMetaType>
#include <QRect>
#include <QSize>
#include <QString>

#include <initializer_list>

class QWidget;

// One row of a layout table: a label or a push button as the screen opens.
struct LayoutRow {
    QString name;
    QString text;
    QString tooltip;
    QString family;
    int pixelSize = 0;
    bool bold = false;
    QRect place; // pixels
};
Q_DECLARE_METATYPE(LayoutRow)

// What every control of a screen's table shares: the client area in pixels and the caption.
struct LayoutFrame {
    QSize size;
    QString caption;
};

// The caption of every screen but the ratings screen.
QString commonCaption();

// The data of a layout test: one QTest row for each control, tagged by its name.
void addLayoutRows(std::initializer_list<LayoutRow> rows);

// The body of a layout test: opens the screen on a fresh game and checks its frame and the control
// of the current data row. Fails the running test at the first difference; the control must be
// shown and enabled.
void verifyLayoutOf(ScreenId id, const LayoutFrame &frame);

// Fails the running test at the first difference between the row and its control.
void verifyLayoutRow(QWidget *screen, const LayoutRow &row);

// Fails the running test unless the text, wrapped and centred in the control's font, stays inside
// the control: a label's contents, or a push button less its frame.
void verifyTextFits(QWidget *control, const QString &text);

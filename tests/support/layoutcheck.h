// One row of a screen's layout table checked on the real control: text, tooltip, font, place.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>

class QWidget;

struct LayoutRow {
    QString name;
    QString text;
    QString tooltip;
    QString family;
    int pixelSize = 0;
    bool bold = false;
    QRect place;
};

// Fails the running test at the first difference; the control must be shown and enabled.
void verifyLayoutRow(QWidget *screen, const LayoutRow &row);

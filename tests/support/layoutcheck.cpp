// Layout rows checked against labels and push buttons.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "layoutcheck.h"

#include "controlfinder.h"
#include "fonts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

void verifyLayoutRow(QWidget *screen, const LayoutRow &row) {
    auto *widget = control<QWidget>(screen, row.name);
    if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), row.text);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), row.text);
    else
        QFAIL("a layout row names a label or a button");
    QCOMPARE(widget->toolTip(), row.tooltip);
    QCOMPARE(designFamilyOf(widget), row.family);
    QCOMPARE(widget->font().pixelSize(), row.pixelSize);
    QCOMPARE(widget->font().bold(), row.bold);
    QCOMPARE(widget->geometry(), row.place);
    QVERIFY(widget->isVisible());
    QVERIFY(widget->isEnabled());
}

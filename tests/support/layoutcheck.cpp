// Layout rows checked against labels and push buttons, and texts against their controls' room.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "layoutcheck.h"

#include "controlfinder.h"
#include "fonts.h"
#include "testgame.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Checks real controls against table rows, and texts against the room they have. addLayoutRows()
// gives QTest the rows, and the test body runs once for each; verifyLayoutOf() then opens the
// screen in a fresh game, checks its frame and passes the current row to verifyLayoutRow().
QString commonCaption() {
    return u"\"Пультократ\" - программа для тех, кто знает толк в телевидении !"_s;
}

void addLayoutRows(std::initializer_list<LayoutRow> rows) {
    QTest::addColumn<LayoutRow>("row");
    for (const LayoutRow &row : rows)
        QTest::newRow(qPrintable(row.name)) << row;
}

void verifyLayoutOf(ScreenId id, const LayoutFrame &frame) {
    // The name and type must match the column that addLayoutRows() adds.
    QFETCH(LayoutRow, row);
    TestGame t;
    t.shell().openScreen(id);
    ScreenWindow *window = t.screen(id);
    QVERIFY(window != nullptr);
    QCOMPARE(window->size(), frame.size);
    QCOMPARE(window->windowTitle(), frame.caption);
    verifyLayoutRow(window, row);
}

// By default a failed check returns from this function only, so a caller with further steps must
// ask QTest::currentTestFailed().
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

void verifyTextFits(QWidget *control, const QString &text) {
    // A control that is not a label loses 4 pixels on each side: 100 x 30 leaves 92 x 22.
    const QRect room = qobject_cast<QLabel *>(control) != nullptr
                           ? control->contentsRect()
                           : control->rect().adjusted(4, 4, -4, -4);
    // The room sets the wrapping width but does not clip the result: a long word makes the
    // rectangle wider and extra lines make it taller, so contains() fails.
    const QRect needed =
        QFontMetrics(control->font()).boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, text);
    QVERIFY2(room.contains(needed),
             qPrintable(u"%1 needs %2 x %3 px, has %4 x %5"_s.arg(control->objectName())
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(room.width())
                            .arg(room.height())));
}

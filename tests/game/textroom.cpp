// Where a control gives its text room.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "textroom.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

// Tells which control a message means, and measures the rectangle a line edit leaves for its text
// by asking the widget's own style. An unnamed widget goes by its parent's name, or by "?" if it
// has no parent.
QString nameOf(const QWidget *widget) {
    const QWidget *named = widget->objectName().isEmpty() ? widget->parentWidget() : widget;
    return named != nullptr ? named->objectName() : QStringLiteral("?");
}

QRect lineEditRoom(const QLineEdit *edit, bool withSideMargins) {
    // QLineEdit::initStyleOption is protected, so the option is filled in here field by field.
    QStyleOptionFrame frame;
    frame.initFrom(edit);
    frame.rect = edit->contentsRect();
    frame.lineWidth = edit->hasFrame()
                          ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit)
                          : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &frame, edit)
                               .marginsRemoved(edit->textMargins());
    if (!withSideMargins)
        return contents;
    constexpr int horizontalMargin = 2;
    // A room 100 px wide narrows to 96; the height stays.
    return contents.adjusted(horizontalMargin, 0, -horizontalMargin, 0);
}

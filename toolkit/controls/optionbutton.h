// Option buttons drawn as toggle buttons; a group keeps at most one of them down.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pushbutton.h"

#include <QButtonGroup>

class OptionButton : public PushButton {
    Q_OBJECT

public:
    explicit OptionButton(QWidget *parent = nullptr);

signals:
    // The button went down, by mouse, key or code: its press action.
    void turnedDown();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// None down at first; pressing one raises the one that was down; all can never be raised again.
// To a screen reader the group is one grouping of its buttons, named by its caption label.
class OptionGroup : public QButtonGroup {
    Q_OBJECT

public:
    explicit OptionGroup(QObject *parent) : QButtonGroup(parent) { setExclusive(true); }
    void add(OptionButton *button) { addButton(button); }

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }

private:
    QString m_caption;
};

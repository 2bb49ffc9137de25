// Telling a screen reader what an action changed, without moving the focus.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

// Speaks the text once, soon after the running action, wherever the focus is: the window of the
// control shows its notification object with that text. Several texts of one action are spoken
// together, in the order they were given. A screen reader speaks the focused control's changes
// by itself; the rest of what an action changes is told here.
void announce(QWidget *control, const QString &text);

// A control's text as a screen reader tells it: after the control's name, where it has one.
QString withName(const QWidget *control, const QString &text);

// A window's notification object: one pixel, drawn by nobody, taking neither the focus nor the
// mouse; to a screen reader a notification, whose name it speaks each time it is shown. Shown
// only while accessibility is active.
class Announcement : public QWidget {
    Q_OBJECT

public:
    explicit Announcement(QWidget *window);

    // What it said at its latest showing (or would have said, with no screen reader listening),
    // and how many times it has spoken.
    QString text() const { return accessibleName(); }
    int count() const { return m_count; }

    void add(const QString &text);

private:
    void speak();

    QStringList m_pending;
    int m_count = 0;
};

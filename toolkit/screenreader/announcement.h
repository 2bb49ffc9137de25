// Telling a screen reader what an action changed, without moving the focus.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

// Speaks the text once, as the running action returns, wherever the focus is: the window of the
// control shows its notification object with that text. Several texts of one action are spoken
// together, in the order they were given, before the focus that a disabled control handed on
// is read. A screen reader speaks the focused control's changes by itself; the rest of what an
// action shows anew is told here, in the words the screen shows.
void announce(QWidget *control, const QString &text);

// A window's notification object: one pixel, drawn by nobody, taking neither the focus nor the
// mouse; to a screen reader a notification, whose name it speaks each time it is shown. Shown
// only while accessibility is active. It belongs to a status line of its own outside the
// window's tree (announcementArea), so that the screen reader reads it without the word
// "notification" and without the window's heading, and its review of the window never finds it.
class Announcement : public QWidget {
    Q_OBJECT

public:
    explicit Announcement(QWidget *window);

    // What it said at its latest showing (or would have said, with no screen reader listening),
    // and how many times it has spoken.
    QString text() const { return accessibleName(); }
    int count() const { return m_count; }

    void add(const QString &text);

    // The status line it stands in, for the screen reader alone.
    QObject *area() const { return m_area; }

private:
    void speak();

    QStringList m_pending;
    int m_count = 0;
    QObject *m_area;
};

// The status line of a window's announcements: no widget, only a place in the screen reader's
// tree, between the application and the notification.
class AnnouncementArea : public QObject {
    Q_OBJECT

public:
    explicit AnnouncementArea(Announcement *announcement) : QObject(announcement) {}
    Announcement *announcement() const { return static_cast<Announcement *>(parent()); }
};

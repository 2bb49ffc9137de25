// The notification object of a window and what it is told to say.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcement.h"

#include "fixedwindow.h"

#include <QAccessible>
#include <QTimer>

Announcement::Announcement(QWidget *window) : QWidget(window), m_area(new AnnouncementArea(this)) {
    setObjectName(QStringLiteral("Announcement"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(0, 0, 1, 1);
    hide();
    // What an action shows is complete when it returns; the focus it moves is read after it.
    if (auto *fixed = qobject_cast<FixedWindow *>(window))
        connect(fixed, &FixedWindow::actionReturned, this, &Announcement::speak);
}

void Announcement::add(const QString &text) {
    if (text.trimmed().isEmpty())
        return;
    // Orca reads the name when it handles the showing, later than now: one showing per action,
    // with every text of it, so that no text overwrites another before it was read. A text told
    // outside an action of the window is spoken on the next turn of the event loop.
    if (m_pending.isEmpty())
        QTimer::singleShot(0, this, &Announcement::speak);
    m_pending << text.trimmed();
}

void Announcement::speak() {
    if (m_pending.isEmpty())
        return;
    setAccessibleName(m_pending.join(u' '));
    m_pending.clear();
    ++m_count;
    if (!QAccessible::isActive())
        return;
    // Orca speaks a notification as it becomes showing; hiding it first makes every showing new.
    hide();
    show();
    lower();
}

void announce(QWidget *control, const QString &text) {
    QWidget *window = control->window();
    auto *box = window->findChild<Announcement *>(QString(), Qt::FindDirectChildrenOnly);
    if (box == nullptr)
        box = new Announcement(window);
    box->add(text);
}

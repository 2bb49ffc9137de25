// The notification object of a window and what it is told to say.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcement.h"

#include <QAccessible>
#include <QTimer>

Announcement::Announcement(QWidget *window) : QWidget(window) {
    setObjectName(QStringLiteral("Announcement"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcement::add(const QString &text) {
    if (text.trimmed().isEmpty())
        return;
    // Orca reads the name when it handles the showing, later than now: one showing per action,
    // with every text of it, so that no text overwrites another before it was read.
    if (m_pending.isEmpty())
        QTimer::singleShot(0, this, &Announcement::speak);
    m_pending << text.trimmed();
}

void Announcement::speak() {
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

QString withName(const QWidget *control, const QString &text) {
    const QString name = control->accessibleName();
    return name.isEmpty() ? text : name + QStringLiteral(": ") + text;
}

void announce(QWidget *control, const QString &text) {
    QWidget *window = control->window();
    auto *box = window->findChild<Announcement *>(QString(), Qt::FindDirectChildrenOnly);
    if (box == nullptr)
        box = new Announcement(window);
    box->add(text);
}

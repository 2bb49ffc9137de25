// Waiting for a window's next paint to reach the screen, bounded.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawnwatch.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

class DrawnWatch final : public QObject {
public:
    DrawnWatch(QWidget *window, QObject *owner, std::function<void()> then)
        : QObject(owner), m_window(window), m_then(std::move(then)) {
        m_bound.setSingleShot(true);
        connect(&m_bound, &QTimer::timeout, this, &DrawnWatch::finish);
        m_bound.start(drawnBoundMs);
        connect(window, &QObject::destroyed, this, &DrawnWatch::finish);
        window->installEventFilter(this);
        // A window already on the screen paints again; a new one paints once it is exposed.
        window->update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (m_window.isNull())
            return false;
        if (m_stage == Stage::Painting && watched == m_window && event->type() == QEvent::Paint) {
            // Qt hands the pixels on right after the paint events of this round: the call queued
            // now runs after that.
            m_stage = Stage::Handing;
            QMetaObject::invokeMethod(this, &DrawnWatch::painted, Qt::QueuedConnection);
        } else if (m_stage == Stage::Showing && watched == m_window->windowHandle() &&
                   event->type() == QEvent::UpdateRequest) {
            finish();
        }
        return false;
    }

private:
    enum class Stage { Painting, Handing, Showing, Done };

    void painted() {
        QWindow *handle = m_window ? m_window->windowHandle() : nullptr;
        if (m_stage != Stage::Handing || handle == nullptr ||
            !QGuiApplication::platformName().startsWith(u"wayland")) {
            finish();
            return;
        }
        // Qt Wayland delivers an update request once the compositor has called back for the frame
        // it last committed, that is, once it has shown that frame.
        m_stage = Stage::Showing;
        handle->installEventFilter(this);
        handle->requestUpdate();
    }

    void finish() {
        if (m_stage == Stage::Done)
            return;
        m_stage = Stage::Done;
        m_bound.stop();
        if (m_window) {
            m_window->removeEventFilter(this);
            if (QWindow *handle = m_window->windowHandle())
                handle->removeEventFilter(this);
        }
        const std::function<void()> then = std::exchange(m_then, nullptr);
        deleteLater();
        if (then)
            then();
    }

    QPointer<QWidget> m_window;
    std::function<void()> m_then;
    QTimer m_bound;
    Stage m_stage = Stage::Painting;
};

} // namespace

void whenDrawn(QWidget *window, QObject *owner, std::function<void()> then) {
    if (window == nullptr || owner == nullptr) {
        if (then)
            then();
        return;
    }
    new DrawnWatch(window, owner, std::move(then));
}

bool windowsAreSeen() {
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

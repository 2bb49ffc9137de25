// Waiting for a window's next paint to reach the screen, bounded.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawnwatch.h"

#include "x11.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

// How often the X server is asked again whether the window stands where it is to be seen.
constexpr int standingPollMs = 10;

class DrawnWatch final : public QObject {
public:
    DrawnWatch(QWidget *window, const QWidget *over, QObject *owner, std::function<void()> then)
        : QObject(owner), m_window(window), m_over(over), m_then(std::move(then)) {
        m_bound.setSingleShot(true);
        connect(&m_bound, &QTimer::timeout, this, &DrawnWatch::finish);
        m_bound.start(drawnBoundMs);
        connect(window, &QObject::destroyed, this, &DrawnWatch::finish);
        window->installEventFilter(this);
        m_standing.setInterval(standingPollMs);
        connect(&m_standing, &QTimer::timeout, this, &DrawnWatch::lookAtStanding);
        if (x11::connection() != nullptr) {
            m_stage = Stage::Standing;
            lookAtStanding();
        } else {
            paintAgain();
        }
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
    enum class Stage { Standing, Painting, Handing, Showing, Done };

    // X11: until the X server shows the window, in front of the one it is to stand over, what
    // Qt draws of it may fall on nothing, or under that window: Qt paints a window once the
    // window manager has mapped it, maybe inside a frame not yet mapped, and some window
    // managers map a new window below the active one and raise it only when it asks to be
    // activated. The paint that counts is one asked for after that.
    void lookAtStanding() {
        xcb_connection_t *connection = x11::connection();
        if (m_stage != Stage::Standing || m_window.isNull() || connection == nullptr)
            return;
        const auto over = m_over.isNull() || m_over->windowHandle() == nullptr
                              ? xcb_window_t{XCB_NONE}
                              : static_cast<xcb_window_t>(m_over->windowHandle()->winId());
        if (!x11::standsInFront(connection, static_cast<xcb_window_t>(m_window->winId()), over)) {
            if (!m_standing.isActive())
                m_standing.start();
            return;
        }
        m_standing.stop();
        paintAgain();
    }

    void paintAgain() {
        m_stage = Stage::Painting;
        // A window already on the screen paints again; a new one paints once it is exposed.
        m_window->update();
    }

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
        m_standing.stop();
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
    QPointer<const QWidget> m_over;
    std::function<void()> m_then;
    QTimer m_bound;
    QTimer m_standing;
    Stage m_stage = Stage::Standing;
};

} // namespace

void whenDrawn(QWidget *window, QObject *owner, std::function<void()> then, const QWidget *over) {
    if (window == nullptr || owner == nullptr) {
        if (then)
            then();
        return;
    }
    new DrawnWatch(window, over, owner, std::move(then));
}

bool windowsAreSeen() {
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

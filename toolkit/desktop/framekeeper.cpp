// A fixed window's own size and place, taken back from the window manager, kept on a monitor.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "framekeeper.h"

#include "framehints.h"
#include "monitors.h"
#include "placement.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// The frame that the window manager put around the last window it framed in this run.
QMargins lastKnownFrame;

constexpr char monitorWatchName[] = "pultokrat_monitorWatch";

// How long a frame moved away from its place stays there before it is taken back: a window
// manager that lets the player drag a window reports every step of the drag.
constexpr int returnDelayMs = 150;
// Returns that the window manager undid, one after the other, before its own place stands: the
// game never fights a window manager without end.
constexpr int maxFailedReturns = 5;

constexpr Qt::WindowStates grownStates = Qt::WindowMaximized | Qt::WindowFullScreen;

FrameKeeper *keeperOf(QWidget *window) {
    return window->findChild<FrameKeeper *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

FrameKeeper::FrameKeeper(QWidget *window) : QObject(window), m_window(window) {
    m_returnTimer = new QTimer(this);
    m_returnTimer->setSingleShot(true);
    connect(m_returnTimer, &QTimer::timeout, this, &FrameKeeper::returnToOwnPlace);
    window->installEventFilter(this);
    watchMonitors();
    centreOnDesktop();
}

bool FrameKeeper::keeps() const {
    return !m_stopped && m_window->isVisible();
}

std::optional<QPoint> FrameKeeper::otherWindowCentre(const FrameKeeper *except) {
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const FrameKeeper *keeper = keeperOf(widget);
        if (keeper != nullptr && keeper != except && keeper->keeps())
            return widget->frameGeometry().center();
    }
    return std::nullopt;
}

void FrameKeeper::centreOnDesktop() {
    const std::vector<MonitorArea> monitors = desktopMonitors();
    if (!m_anchor)
        m_anchor = otherWindowCentre(this).value_or(QCursor::pos());
    const int monitor = monitorAt(monitors, *m_anchor);
    if (monitor < 0)
        return;
    if (!m_framePlaced)
        m_assumedFrame = lastKnownFrame;
    const MonitorArea &area = monitors[static_cast<std::size_t>(monitor)];
    const QSize frame = m_window->size().grownBy(m_assumedFrame);
    // The position of a top-level window is that of its frame's top-left corner.
    m_ownPlace = centredFrame(area, frame);
    m_failedReturns = 0;
    setMovable(!fitsOnMonitor(area, frame));
    m_window->move(m_ownPlace);
}

void FrameKeeper::applyFrameHints(bool closeBox) {
    m_hintsCloseBox = closeBox;
    applyFixedFrame(m_window, closeBox, m_movable);
}

void FrameKeeper::setMovable(bool movable) {
    if (movable == m_movable)
        return;
    m_movable = movable;
    if (m_hintsCloseBox)
        applyFixedFrame(m_window, *m_hintsCloseBox, m_movable);
}

bool FrameKeeper::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate: // a window manager activates a window once it has framed it
        placeAgainOnceFramed();
        break;
    case QEvent::Move:
        placeAgainOnceFramed();
        keepOwnFrame();
        break;
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        keepOwnFrame();
        break;
    default:
        break;
    }
    return false;
}

void FrameKeeper::keepOwnFrame() {
    if (!keeps() || m_window->windowState().testFlag(Qt::WindowMinimized))
        return;
    placeAgainOnceFramed();
    // A maximised or full-screen frame, or a client of another size, is taken back at once,
    // whether or not the frame was known before; a moved frame once it stays put.
    if ((m_window->windowState() & grownStates) != 0 ||
        m_window->size() != m_window->minimumSize()) {
        m_returnTimer->start(0);
        return;
    }
    if (!m_framePlaced)
        return;
    if (m_window->pos() == m_ownPlace) {
        m_failedReturns = 0;
        m_returnTimer->stop();
        return;
    }
    if (m_movable) {
        // Too large for its monitor: where it was moved to is its place now.
        m_ownPlace = m_window->pos();
        m_failedReturns = 0;
        m_returnTimer->stop();
        return;
    }
    m_returnTimer->start(returnDelayMs);
}

void FrameKeeper::returnToOwnPlace() {
    if (m_stopped)
        return;
    if (++m_failedReturns > maxFailedReturns) {
        m_ownPlace = m_window->pos();
        return;
    }
    const QSize ownSize = m_window->minimumSize();
    if ((m_window->windowState() & grownStates) != 0 || m_window->size() != ownSize ||
        isGrown(m_window)) {
        // Out of the grown state first (also where Qt has not noticed it): the window manager
        // gives back the frame and its caption, and then the frame is put in its place.
        if ((m_window->windowState() & grownStates) != 0)
            m_window->setWindowState(m_window->windowState() & ~grownStates);
        leaveGrownStates(m_window);
        if (m_window->size() != ownSize)
            m_window->resize(ownSize);
        m_returnTimer->start(returnDelayMs);
        return;
    }
    if (!m_framePlaced) {
        // Grown or moved before the window manager told its frame (fluxbox tells it again only
        // once the window has left full screen): taken back once the frame is known.
        placeAgainOnceFramed();
        if (!m_framePlaced) {
            m_returnTimer->start(returnDelayMs);
            return;
        }
    }
    // fluxbox maximises a window of fixed size by moving it to the corner, says nothing of it in
    // _NET_WM_STATE, and refuses moves until it is taken out of that state.
    leaveGrownStates(m_window);
    // Straight to the window system: the widget may believe itself there already, and then
    // moving it would send nothing.
    m_window->windowHandle()->setFramePosition(m_ownPlace);
}

void FrameKeeper::keepOnAMonitor() {
    if (!keeps())
        return;
    const QRect frame(m_ownPlace, m_window->size().grownBy(m_assumedFrame));
    if (staysPlaced(desktopMonitors(), frame, m_movable))
        return;
    // Centred again on the monitor nearest to where it was.
    m_anchor = frame.center();
    centreOnDesktop();
}

void FrameKeeper::keepEveryWindowOnAMonitor() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (FrameKeeper *keeper = keeperOf(widget))
            keeper->keepOnAMonitor();
}

void FrameKeeper::watchMonitors() {
    if (qApp == nullptr || qApp->findChild<QObject *>(monitorWatchName) != nullptr)
        return;
    auto *watch = new QObject(qApp);
    watch->setObjectName(monitorWatchName);
    // One pass over the windows once the window system has told every change of a moment.
    auto *pass = new QTimer(watch);
    pass->setSingleShot(true);
    QObject::connect(pass, &QTimer::timeout, watch, &FrameKeeper::keepEveryWindowOnAMonitor);
    const auto schedule = [pass] { pass->start(0); };
    const auto watchScreen = [watch, schedule](const QScreen *screen) {
        QObject::connect(screen, &QScreen::geometryChanged, watch, schedule);
        QObject::connect(screen, &QScreen::availableGeometryChanged, watch, schedule);
    };
    for (const QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    QObject::connect(qApp, &QGuiApplication::screenAdded, watch,
                     [watchScreen, schedule](const QScreen *screen) {
                         watchScreen(screen);
                         schedule();
                     });
    QObject::connect(qApp, &QGuiApplication::screenRemoved, watch, schedule);
}

void FrameKeeper::placeAgainOnceFramed() {
    if (m_framePlaced || !keeps() || m_window->windowHandle() == nullptr)
        return;
    const QMargins frame = m_window->windowHandle()->frameMargins();
    if (frame.isNull())
        return; // not framed yet, or no window manager at all: the client area is the frame
    m_framePlaced = true;
    lastKnownFrame = frame;
    if (frame == m_assumedFrame)
        return;
    m_assumedFrame = frame;
    centreOnDesktop();
}

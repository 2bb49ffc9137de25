// Frame, input and closing rules shared by every window of the game.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixedwindow.h"

#include "classiclook.h"
#include "fonts.h"
#include "placement.h"
#include "platformframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {

// The frame that the window manager put around the last window it framed in this run.
QMargins lastKnownFrame;

constexpr char leavesWindowProperty[] = "pultokrat_leavesWindow";
constexpr char monitorWatchName[] = "pultokrat_monitorWatch";

// How long a frame moved away from its place stays there before it is taken back: a window
// manager that lets the player drag a window reports every step of the drag.
constexpr int returnDelayMs = 150;
// Returns that the window manager undid, one after the other, before its own place stands: the
// game never fights a window manager without end.
constexpr int maxFailedReturns = 5;

constexpr Qt::WindowStates grownStates = Qt::WindowMaximized | Qt::WindowFullScreen;

// The centre of another open window of the game: a new window goes on its monitor.
std::optional<QPoint> gameWindowCentre(const QWidget *except) {
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const auto *window = qobject_cast<const FixedWindow *>(widget);
        if (window != nullptr && window != except && !window->isClosed() && window->isVisible())
            return window->frameGeometry().center();
    }
    return std::nullopt;
}

} // namespace

FixedWindow::FixedWindow(const QString &caption, QSize clientSize, bool closeBox, const QIcon &icon)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           (closeBox ? Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint
                                     : Qt::WindowFlags())),
      m_closeBox(closeBox) {
    // The window's own font, which its controls inherit: whatever font the desktop hands the
    // application, now or later, reaches no control of the game (the colours: classiclook.h).
    setDesignFont(this, defaultControlDesign());
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setWindowIcon(icon);
    m_returnTimer = new QTimer(this);
    m_returnTimer->setSingleShot(true);
    connect(m_returnTimer, &QTimer::timeout, this, &FixedWindow::returnToOwnPlace);
    watchMonitors();
    centreOnDesktop();
}

void FixedWindow::shutDown() {
    if (m_closed)
        return;
    m_closed = true;
    // The game's timers and Qt's own: none of them may tick into a window on its way out.
    for (QTimer *timer : findChildren<QTimer *>())
        timer->stop();
    hide();
    deleteLater();
}

void FixedWindow::applyPlatformFrame() {
    applyFixedFrame(this, m_closeBox);
}

void FixedWindow::setOwner(FixedWindow *owner) {
    if (owner == nullptr || owner == this)
        return;
    // On X11 Qt tells the window manager the owner (WM_TRANSIENT_FOR) of dialog windows only; the
    // frame stays the same fixed one. The type is changed while no native window exists yet.
    if (!testAttribute(Qt::WA_WState_Created)) {
        const QPoint place = pos();
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        move(place);
    }
    winId();
    owner->winId();
    windowHandle()->setTransientParent(owner->windowHandle());
    owner->m_sideWindow = this;
}

void FixedWindow::setInputEnabled(bool enabled) {
    if (!enabled) {
        if (isEnabled())
            m_focusBeforeDisabling = focusWidget();
        setEnabled(false);
        return;
    }
    setEnabled(true);
    const QPointer<QWidget> focus = std::exchange(m_focusBeforeDisabling, nullptr);
    if (focus && focusWidget() == nullptr && focus->isEnabled() && focus->isVisibleTo(this))
        focus->setFocus(Qt::OtherFocusReason);
}

void FixedWindow::centreOnDesktop() {
    const std::vector<MonitorArea> monitors = desktopMonitors();
    if (!m_anchor)
        m_anchor = gameWindowCentre(this).value_or(QCursor::pos());
    const int monitor = monitorAt(monitors, *m_anchor);
    if (monitor < 0)
        return;
    if (!m_framePlaced)
        m_assumedFrame = lastKnownFrame;
    // The position of a top-level window is that of its frame's top-left corner.
    m_ownPlace =
        centredFrame(monitors[static_cast<std::size_t>(monitor)], size().grownBy(m_assumedFrame));
    m_failedReturns = 0;
    move(m_ownPlace);
}

void FixedWindow::keepOwnFrame() {
    if (m_closed || !isVisible() || windowState().testFlag(Qt::WindowMinimized))
        return;
    placeAgainOnceFramed();
    // A maximised or full-screen frame, or a client of another size, is taken back at once,
    // whether or not the frame was known before; a moved frame once it stays put.
    if ((windowState() & grownStates) != 0 || size() != minimumSize()) {
        m_returnTimer->start(0);
        return;
    }
    if (!m_framePlaced)
        return;
    if (pos() == m_ownPlace) {
        m_failedReturns = 0;
        m_returnTimer->stop();
        return;
    }
    m_returnTimer->start(returnDelayMs);
}

void FixedWindow::returnToOwnPlace() {
    if (m_closed)
        return;
    if (++m_failedReturns > maxFailedReturns) {
        m_ownPlace = pos();
        return;
    }
    if ((windowState() & grownStates) != 0 || size() != minimumSize() || isGrown(this)) {
        // Out of the grown state first (also where Qt has not noticed it): the window manager
        // gives back the frame and its caption, and then the frame is put in its place.
        if ((windowState() & grownStates) != 0)
            setWindowState(windowState() & ~grownStates);
        leaveGrownStates(this);
        if (size() != minimumSize())
            resize(minimumSize());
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
    leaveGrownStates(this);
    // Straight to the window system: the widget may believe itself there already, and then
    // moving it would send nothing.
    windowHandle()->setFramePosition(m_ownPlace);
}

void FixedWindow::keepOnAMonitor() {
    if (m_closed || !isVisible())
        return;
    if (whollyOnOneMonitor(desktopMonitors(), QRect(m_ownPlace, size().grownBy(m_assumedFrame))))
        return;
    // Centred again on the monitor nearest to where it was.
    m_anchor = QRect(m_ownPlace, size().grownBy(m_assumedFrame)).center();
    centreOnDesktop();
}

void FixedWindow::keepEveryWindowOnAMonitor() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<FixedWindow *>(widget))
            window->keepOnAMonitor();
}

void FixedWindow::watchMonitors() {
    if (qApp == nullptr || qApp->findChild<QObject *>(monitorWatchName) != nullptr)
        return;
    auto *watch = new QObject(qApp);
    watch->setObjectName(monitorWatchName);
    // One pass over the windows once the window system has told every change of a moment.
    auto *pass = new QTimer(watch);
    pass->setSingleShot(true);
    QObject::connect(pass, &QTimer::timeout, watch, &FixedWindow::keepEveryWindowOnAMonitor);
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

void FixedWindow::placeAgainOnceFramed() {
    if (m_framePlaced || m_closed || !isVisible() || windowHandle() == nullptr)
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return; // not framed yet, or no window manager at all: the client area is the frame
    m_framePlaced = true;
    lastKnownFrame = frame;
    if (frame == m_assumedFrame)
        return;
    m_assumedFrame = frame;
    centreOnDesktop();
}

void FixedWindow::bringBackSideWindow() {
    FixedWindow *side = m_sideWindow;
    if (side == nullptr || side->isClosed() || isEnabled())
        return;
    // The owner lies disabled under its side window: the side window is what the player wants,
    // from wherever it is (minimised, shaded, on another workspace).
    bringToPlayer(side, {}, true);
}

bool FixedWindow::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::Show:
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
    case QEvent::WindowActivate:
        placeAgainOnceFramed(); // a window manager activates a window once it has framed it
        bringBackSideWindow();
        break;
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
        keepClassicPalette(); // the application palette may have left the game's colours
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void FixedWindow::closeEvent(QCloseEvent *event) {
    // Only the close box of a window that has one, while that window reacts to input, closes it;
    // Alt+F4 and the taskbar go the same way. Everything else is refused.
    event->ignore();
    if (m_closed || !isEnabled() || !m_closeBox)
        return;
    closeRequested();
}

void FixedWindow::mousePressEvent(QMouseEvent *event) {
    event->accept();
    if (m_closed)
        return;
    m_backgroundPressed = true;
    const ActionScope scope(this);
    backgroundPressed(event->button());
}

void FixedWindow::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (m_closed || !m_backgroundPressed)
        return;
    if (event->buttons() == Qt::NoButton)
        m_backgroundPressed = false;
    const ActionScope scope(this);
    backgroundReleased(event->button());
}

void FixedWindow::keyPressEvent(QKeyEvent *event) {
    // Escape would close a dialog; a game window is no dialog, so keys on the background do
    // nothing.
    event->accept();
}

bool FixedWindow::focusNextPrevChild(bool next) {
    QWidget *focused = focusWidget();
    if (focused == nullptr || focused->isEnabled() || !isEnabled())
        return QWidget::focusNextPrevChild(next);
    // Qt hands the focus on at the moment the focused control is disabled, when the action that
    // disables it may not yet have enabled what comes next. The focus is left nowhere meanwhile
    // (keys go to the background) and placed once the action has returned.
    m_disabledFocus = focused;
    if (m_actionDepth == 0)
        QTimer::singleShot(0, this, &FixedWindow::placeFocusAfterDisabling);
    return false;
}

void FixedWindow::placeFocusAfterDisabling() {
    const QPointer<QWidget> from = std::exchange(m_disabledFocus, nullptr);
    if (from.isNull() || m_closed || !isEnabled() || focusWidget() != nullptr)
        return; // nothing to place, or the action placed the focus itself
    QWidget *candidate = from;
    do {
        // As the Tab key goes: a widget with a focus proxy (the edit field of a combo box) is
        // passed over, its proxy has a place of its own.
        if (candidate->window() == this && candidate != this && candidate->isEnabled() &&
            candidate->isVisibleTo(this) && (candidate->focusPolicy() & Qt::TabFocus) != 0 &&
            candidate->focusProxy() == nullptr && !leavesWindow(candidate)) {
            candidate->setFocus(Qt::TabFocusReason);
            return;
        }
        candidate = candidate->nextInFocusChain();
    } while (candidate != nullptr && candidate != from);
}

ActionScope::ActionScope(QWidget *widget)
    : m_window(widget != nullptr ? qobject_cast<FixedWindow *>(widget->window()) : nullptr) {
    if (m_window)
        ++m_window->m_actionDepth;
}

ActionScope::~ActionScope() {
    if (!m_window)
        return;
    if (--m_window->m_actionDepth == 0)
        m_window->placeFocusAfterDisabling();
}

bool windowIsGone(const QWidget *widget) {
    if (widget == nullptr)
        return true;
    const auto *window = qobject_cast<const FixedWindow *>(widget->window());
    return window == nullptr || window->isClosed();
}

void setLeavesWindow(QWidget *control) {
    if (control != nullptr)
        control->setProperty(leavesWindowProperty, true);
}

bool leavesWindow(const QWidget *control) {
    return control != nullptr && control->property(leavesWindowProperty).toBool();
}

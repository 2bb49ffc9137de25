// Input, closing and focus rules shared by every window of the game.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixedwindow.h"

#include "bringtoplayer.h"
#include "classiclook.h"
#include "drawnwatch.h"
#include "fonts.h"
#include "framekeeper.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {

constexpr char leavesWindowProperty[] = "pultokrat_leavesWindow";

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
    m_frame = new FrameKeeper(this);
}

void FixedWindow::shutDown(QWidget *inFront) {
    if (m_closed) {
        if (inFront == nullptr)
            leave(); // still on the screen: now it goes at once
        return;
    }
    m_closed = true;
    m_frame->stop();
    // The game's timers and Qt's own: none of them may tick into a window on its way out.
    for (QTimer *timer : findChildren<QTimer *>())
        timer->stop();
    if (inFront == nullptr || inFront == this || !inFront->isVisible() || !windowsAreSeen()) {
        leave();
        return;
    }
    // Until then the window stays as it was drawn: closed, but still on the screen. The next
    // screen of a passage is drawn in front of it; the screen a side window returns to lies
    // below it.
    const QWindow *handle = windowHandle();
    const bool returnsToOwner = handle != nullptr && inFront->windowHandle() != nullptr &&
                                handle->transientParent() == inFront->windowHandle();
    whenDrawn(
        inFront, this, [this] { leave(); }, returnsToOwner ? nullptr : this);
}

void FixedWindow::leave() {
    if (m_left)
        return;
    m_left = true;
    hide();
    deleteLater();
}

void FixedWindow::applyPlatformFrame() {
    m_frame->applyFrameHints(m_closeBox);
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
    m_frame->centreOnDesktop();
}

int FixedWindow::failedReturns() const {
    return m_frame->failedReturns();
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
    case QEvent::WindowActivate:
        bringBackSideWindow();
        break;
    case QEvent::WindowDeactivate:
        m_visitedElsewhere = true;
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
    if (--m_window->m_actionDepth != 0 || m_window->isClosed())
        return;
    emit m_window->actionReturned();
    if (m_window)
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

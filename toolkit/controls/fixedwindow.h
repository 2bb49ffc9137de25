// A screen's window: fixed size, refused close requests, background mouse events, the closed
// state that its controls and timers ask after, and where the focus goes after an action.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

class FrameKeeper;

class FixedWindow : public QWidget {
    Q_OBJECT

public:
    FixedWindow(const QString &caption, QSize clientSize, bool closeBox, const QIcon &icon);

    // True from the moment the window was shut down; a closed window does nothing further.
    bool isClosed() const { return m_closed; }

    // Closes the window: from now on it ignores every event and none of its timers ticks. It
    // hides at once, or, given the window that takes its place in front of the player, once that
    // one's next paint is on the screen (drawnwatch.h: at most drawnBoundMs later), so that the
    // player never sees neither (where no one sees the windows, at once as well); it is deleted
    // after hiding, never before the running action has returned. A closed window still on the
    // screen leaves at once when shut down again without one in front.
    void shutDown(QWidget *inFront = nullptr);

    // Tells the window manager what the frame allows (no resize, minimise or maximise; no move
    // either, unless the frame is larger than its monitor: framekeeper.h). Goes out before the
    // window is mapped: some window managers read the hints only then.
    void applyPlatformFrame();

    // Makes this window belong to the owner for the window manager, which then keeps it above
    // the owner whatever is clicked there and sends it along to any workspace the owner goes to
    // (WM_TRANSIENT_FOR). Activating the owner brings this window back, also from minimised, shaded
    // or another workspace, and hands it the keyboard. Called before the window's frame is applied
    // and before it is shown.
    void setOwner(FixedWindow *owner);

    // Enables or disables the whole window. Disabling takes the focus from its controls; enabling
    // gives it back to the control that had it, so the window shows what it showed before.
    void setInputEnabled(bool enabled);

    // Places the frame in the centre of one monitor's available area, and keeps it there
    // (framekeeper.h says which monitor and how).
    void centreOnDesktop();

    // Returns to its own place that the window manager undid one after the other.
    int failedReturns() const;

    // Where the focus goes after the focused control was disabled. Runs once the action that
    // disabled it has returned (see ActionScope), so that controls enabled by the same action
    // count: the control itself if enabled again, otherwise the next one in the tab order that
    // is enabled, visible, a tab stop and does not leave the window.
    void placeFocusAfterDisabling();

protected:
    // The close box, Alt+F4 or the taskbar asked a window that has a close box, while it reacts to
    // input. Every other close request is refused without a call.
    virtual void closeRequested() {}

    // A mouse press or release on the client area itself, not on a control or label.
    virtual void backgroundPressed(Qt::MouseButton) {}
    virtual void backgroundReleased(Qt::MouseButton) {}

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class ActionScope;

    void bringBackSideWindow();
    void leave();

    bool m_closeBox;
    bool m_closed = false;
    bool m_left = false; // hidden and on its way to deletion
    bool m_backgroundPressed = false;
    FrameKeeper *m_frame;
    int m_actionDepth = 0;
    QPointer<QWidget> m_disabledFocus;
    QPointer<QWidget> m_focusBeforeDisabling;
    QPointer<FixedWindow> m_sideWindow;
};

// Runs around every action of a control: the focus handed on by a control that the action
// disabled is placed when the outermost action of its window returns.
class ActionScope {
public:
    explicit ActionScope(QWidget *widget);
    ~ActionScope();
    ActionScope(const ActionScope &) = delete;
    ActionScope &operator=(const ActionScope &) = delete;

private:
    QPointer<FixedWindow> m_window;
};

// True when the widget belongs to a window that is shut down (or to no fixed window at all).
bool windowIsGone(const QWidget *widget);

// A control whose action leaves its window (a passage to another window or the program's end):
// the focus handed on by a disabled control never lands on it, so that a key pressed twice
// cannot leave the window by accident.
void setLeavesWindow(QWidget *control);
bool leavesWindow(const QWidget *control);

// Keeps a fixed-size window at its own size and place against the window manager and the
// monitors.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>

#include <optional>

class QTimer;
class QWidget;

// Made by a top-level window of fixed size, once its size is set, as its child; it watches the
// window's events from then on.
//
// It places the frame, caption bar included, in the centre of one monitor's available area: the
// monitor of another of the game's windows already open (the desk, or the screen this one
// follows), or else the one with the pointer. The window manager's frame is known only once it
// has framed a window: until then the frame of the last framed window stands for it, and a window
// is placed again, on the same monitor, as soon as its own frame is known. That place is the
// window's own from then on: a move by the window manager or the player, a maximised or full
// screen state, or a size other than its own is taken back, and when the monitors or their
// available areas change so that the frame is no longer in the centre of one of them, it is
// centred again on the nearest.
//
// A frame larger than its monitor's available area (a small screen, a large scale factor) would
// leave controls where no mouse reaches them. Such a frame goes with its top-left corner, and so
// its caption, into the area's top-left corner, the window manager is told that it may be moved,
// and it stays wherever it is moved: the player brings the rest onto the screen by dragging it.
// Its size and its normal state are still kept; it is placed again only when the monitors change
// so that it fits, or no longer shows on any.
class FrameKeeper : public QObject {
    Q_OBJECT

public:
    explicit FrameKeeper(QWidget *window);

    // Centres the frame again on the monitor of the window's anchor (see above).
    void centreOnDesktop();

    // Tells the window manager what the frame allows (framehints.h): moving only while the frame
    // is larger than its monitor's area; told again whenever that changes.
    void applyFrameHints(bool closeBox);

    // True while the frame is larger than its monitor's available area, and so may be moved.
    bool movable() const { return m_movable; }

    // The window is on its way out: from now on it is neither kept nor counted as open.
    void stop() { m_stopped = true; }

    // Returns that the window manager undid one after the other; back to 0 once the frame stands
    // in its place.
    int failedReturns() const { return m_failedReturns; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeAgainOnceFramed();
    void keepOwnFrame();
    void returnToOwnPlace();
    void keepOnAMonitor();
    bool keeps() const;
    static void watchMonitors();
    static void keepEveryWindowOnAMonitor();
    static std::optional<QPoint> otherWindowCentre(const FrameKeeper *except);
    void setMovable(bool movable);

    QWidget *m_window;
    bool m_stopped = false;
    bool m_framePlaced = false;
    QMargins m_assumedFrame;
    std::optional<QPoint> m_anchor; // a point of the monitor the window is centred on
    QPoint m_ownPlace;              // where the frame's top-left corner belongs
    int m_failedReturns = 0;
    bool m_movable = false;
    std::optional<bool> m_hintsCloseBox; // once the hints went out: whether with a close box
    QTimer *m_returnTimer;
};

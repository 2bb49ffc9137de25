// A top-level window of fixed size: refused close requests, background mouse events, and the
// closed state that its controls and timers ask after.
#pragma once

#include <QIcon>
#include <QSize>
#include <QString>
#include <QWidget>

class FixedWindow : public QWidget {
    Q_OBJECT

public:
    FixedWindow(const QString &caption, QSize clientSize, bool closeBox, const QIcon &icon);

    // True from the moment the window was shut down; a closed window does nothing further.
    bool isClosed() const { return m_closed; }

    // Hides at once, stops every timer, and deletes the window once the running action has
    // returned.
    void shutDown();

    // Tells the window manager what the frame allows (no move, resize, minimise or maximise).
    // Goes out before the window is mapped: some window managers read the hints only then.
    void applyPlatformFrame();

protected:
    // The close box, Alt+F4 or the taskbar asked a window that has a close box, while it reacts to
    // input. Every other close request is refused without a call.
    virtual void closeRequested() {}

    // A mouse press or release on the client area itself, not on a control or label.
    virtual void backgroundPressed(Qt::MouseButton) {}
    virtual void backgroundReleased(Qt::MouseButton) {}

    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_closeBox;
    bool m_closed = false;
    bool m_backgroundPressed = false;
};

// True when the widget belongs to a window that is shut down (or to no fixed window at all).
bool windowIsGone(const QWidget *widget);

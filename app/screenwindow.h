// The window of an open screen: fixed frame, close-box policy, background mouse events, safe
// closing.
#pragma once

#include "screenid.h"

#include <QWidget>

class Shell;

class ScreenWindow : public QWidget {
    Q_OBJECT

public:
    ScreenWindow(Shell &shell, ScreenId id);
    ~ScreenWindow() override;

    ScreenId screenId() const { return m_id; }

    // The screen's load action: runs once the controls are built, before the window shows.
    virtual void load() {}

    // True from the moment the shell closed the screen; a closed screen does nothing further.
    bool isClosed() const { return m_closed; }

    // The shell's half of closing: hide at once, stop every timer, delete once the running action
    // has returned. Screens never call this themselves; they ask the shell.
    void shutDown();

    // Tells the window manager what the frame allows (no move, resize, minimise or maximise).
    void applyPlatformFrame();

protected:
    Shell &shell() const { return m_shell; }

    // A mouse press or release on the client area itself, not on a control or label.
    virtual void backgroundPressed(Qt::MouseButton) {}
    virtual void backgroundReleased(Qt::MouseButton) {}

    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Shell &m_shell;
    ScreenId m_id;
    bool m_closed = false;
    bool m_backgroundPressed = false;
};

// True when the widget belongs to a screen that is closed (or to no screen at all any more).
bool screenIsGone(const QWidget *widget);

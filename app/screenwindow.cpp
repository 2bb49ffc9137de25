// Frame, input and closing rules shared by every screen window.
#include "screenwindow.h"

#include "assets.h"
#include "platformframe.h"
#include "shell.h"
#include "timer.h"
#include "twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

ScreenWindow::ScreenWindow(Shell &shell, ScreenId id)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  (screenFrame(id).closeBox ? Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint
                                            : Qt::WindowFlags())),
      m_shell(shell), m_id(id) {
    const ScreenFrame &frame = screenFrame(id);
    setObjectName(screenName(id));
    setWindowTitle(frame.caption);
    setFixedSize(twips::size(frame.widthTwips, frame.heightTwips));
    setWindowIcon(screenIcon(frame.icon));

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        move(desk.center() - QPoint(width() / 2, height() / 2));
    }
}

ScreenWindow::~ScreenWindow() = default;

void ScreenWindow::shutDown() {
    if (m_closed)
        return;
    m_closed = true;
    for (Timer *timer : findChildren<Timer *>())
        timer->setOn(false);
    hide();
    deleteLater();
}

void ScreenWindow::applyPlatformFrame() {
    applyFixedFrame(this, screenFrame(m_id).closeBox);
}

void ScreenWindow::closeEvent(QCloseEvent *event) {
    // Only the close box of a screen that has one, while that screen reacts to input, closes it;
    // Alt+F4 and the taskbar go the same way. Everything else is refused.
    event->ignore();
    if (m_closed || !isEnabled() || !screenFrame(m_id).closeBox)
        return;
    m_shell.closeScreen(m_id);
}

void ScreenWindow::mousePressEvent(QMouseEvent *event) {
    event->accept();
    if (m_closed)
        return;
    m_backgroundPressed = true;
    backgroundPressed(event->button());
}

void ScreenWindow::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (m_closed || !m_backgroundPressed)
        return;
    if (event->buttons() == Qt::NoButton)
        m_backgroundPressed = false;
    backgroundReleased(event->button());
}

void ScreenWindow::keyPressEvent(QKeyEvent *event) {
    // Escape would close a dialog; a screen is no dialog, so keys on the background do nothing.
    event->accept();
}

bool screenIsGone(const QWidget *widget) {
    if (widget == nullptr)
        return true;
    const auto *screen = qobject_cast<const ScreenWindow *>(widget->window());
    return screen == nullptr || screen->isClosed();
}

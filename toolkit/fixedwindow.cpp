// Frame, input and closing rules shared by every window of the game.
#include "fixedwindow.h"

#include "platformframe.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

FixedWindow::FixedWindow(const QString &caption, QSize clientSize, bool closeBox, const QIcon &icon)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           (closeBox ? Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint
                                     : Qt::WindowFlags())),
      m_closeBox(closeBox) {
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setWindowIcon(icon);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        move(desk.center() - QPoint(width() / 2, height() / 2));
    }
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
    backgroundPressed(event->button());
}

void FixedWindow::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (m_closed || !m_backgroundPressed)
        return;
    if (event->buttons() == Qt::NoButton)
        m_backgroundPressed = false;
    backgroundReleased(event->button());
}

void FixedWindow::keyPressEvent(QKeyEvent *event) {
    // Escape would close a dialog; a game window is no dialog, so keys on the background do
    // nothing.
    event->accept();
}

bool windowIsGone(const QWidget *widget) {
    if (widget == nullptr)
        return true;
    const auto *window = qobject_cast<const FixedWindow *>(widget->window());
    return window == nullptr || window->isClosed();
}

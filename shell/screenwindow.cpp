// A screen's frame and its passages, each stated once for every screen.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenwindow.h"

#include "assets.h"
#include "twips.h"

using namespace Qt::Literals::StringLiterals;

ScreenWindow::ScreenWindow(ScreenHost &host, ScreenId id)
    : FixedWindow(screenFrame(id).caption,
                  twips::size(screenFrame(id).widthTwips, screenFrame(id).heightTwips),
                  screenFrame(id).closeBox, screenIcon(screenFrame(id).icon)),
      m_host(host), m_id(id) {
    setObjectName(screenName(id));
    // On X11 the screen's name is its window role (WM_WINDOW_ROLE), by which window managers and
    // desktop tools tell one of the program's windows from another: all but Form7 share a caption.
    setWindowRole(screenName(id));
}

void ScreenWindow::passTo(ScreenId next) {
    m_host.openScreen(next);
    // Opening may already have ended the program, and with it this screen.
    if (!isClosed())
        m_host.closeScreen(m_id);
}

void ScreenWindow::openOver(ScreenId side) {
    m_host.openScreenOver(side, m_id);
    m_host.setScreenEnabled(m_id, false);
}

void ScreenWindow::returnTo(ScreenId below) {
    m_host.setScreenEnabled(below, true);
    m_host.closeScreen(m_id);
}

void ScreenWindow::closeAndEndProgram() {
    m_host.closeScreen(m_id);
    m_host.endProgram();
}

void ScreenWindow::closeRequested() {
    m_host.closeScreen(m_id);
}

QIcon screenIcon(WindowIcon icon) {
    switch (icon) {
    case WindowIcon::None:
        break;
    case WindowIcon::Program:
        return assetIcon(u"program-icon"_s);
    case WindowIcon::Ratings:
        return assetIcon(u"ratings-icon"_s);
    }
    return {};
}

// Opening first and closing after: the registry keeps one screen open at every moment.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell.h"

#include "bringtoplayer.h"
#include "screenwindow.h"

#include <QCoreApplication>

#include <algorithm>

Shell::Shell(std::unique_ptr<RandomSource> random)
    : m_random(std::move(random)), m_programEnd([] { QCoreApplication::exit(0); }) {}

Shell::~Shell() {
    // Windows still open, or closed but not yet reached by the event loop, go with the shell.
    for (auto &window : m_open)
        delete window.data();
    for (auto &window : m_closing)
        delete window.data();
}

void Shell::setFactory(ScreenId id, Factory factory) {
    m_factories[static_cast<std::size_t>(indexOf(id))] = std::move(factory);
}

void Shell::setProgramEnd(std::function<void()> end) {
    m_programEnd = std::move(end);
}

void Shell::requireEveryFactory() const {
    for (ScreenId id : allScreens)
        if (!m_factories[static_cast<std::size_t>(indexOf(id))])
            qFatal("No factory registered for %s", qPrintable(screenName(id)));
}

void Shell::start() {
    openScreen(ScreenId::Form1);
}

void Shell::openScreen(ScreenId id) {
    open(id, nullptr);
}

void Shell::openScreenOver(ScreenId side, ScreenId below) {
    open(side, window(below));
}

void Shell::open(ScreenId id, ScreenWindow *owner) {
    if (m_ended)
        return;
    auto &slot = m_open[static_cast<std::size_t>(indexOf(id))];
    if (slot) {
        slot->raise();
        slot->activateWindow();
        return;
    }
    const Factory &factory = m_factories[static_cast<std::size_t>(indexOf(id))];
    if (!factory)
        qFatal("No factory registered for %s", qPrintable(screenName(id)));
    ScreenWindow *window = factory(*this);
    slot = window;
    window->load();
    if (m_ended || slot != window)
        return;
    // The frame hints and the owner go out before the window is mapped: some window managers
    // read them only then.
    if (owner != nullptr && !owner->isClosed())
        window->setOwner(owner);
    window->applyPlatformFrame();
    window->show(); // a newly shown window comes in front of the others
    window->activateWindow();
}

void Shell::closeScreen(ScreenId id) {
    auto &slot = m_open[static_cast<std::size_t>(indexOf(id))];
    if (!slot)
        return;
    QPointer<ScreenWindow> window = slot;
    slot = nullptr;
    m_closing.erase(std::remove(m_closing.begin(), m_closing.end(), nullptr), m_closing.end());
    m_closing.push_back(window);
    const std::vector<ScreenId> open = openScreens();
    if (open.empty()) {
        window->shutDown();
        endProgram();
        return;
    }
    // The screen that is left (the one in front, if two: the next screen of a passage, or the one
    // below a side screen) is drawn before this one leaves the player's sight.
    ScreenWindow *front = this->window(open.back());
    window->shutDown(front);
    // It takes the keyboard, as after any passage, also where the window manager still has it
    // minimised (restored through the side screen).
    if (front != nullptr && !front->isActiveWindow())
        bringToPlayer(front, {}, true);
}

void Shell::setScreenEnabled(ScreenId id, bool enabled) {
    if (ScreenWindow *window = this->window(id))
        window->setInputEnabled(enabled);
}

void Shell::endProgram() {
    if (m_ended)
        return;
    m_ended = true;
    for (auto &slot : m_open) {
        if (!slot)
            continue;
        QPointer<ScreenWindow> window = slot;
        slot = nullptr;
        m_closing.push_back(window);
        window->shutDown();
    }
    // Closed screens still on the screen until the next was drawn go with the rest.
    for (auto &window : m_closing)
        if (window)
            window->shutDown();
    m_programEnd();
}

bool Shell::isOpen(ScreenId id) const {
    return window(id) != nullptr;
}

ScreenWindow *Shell::window(ScreenId id) const {
    return m_open[static_cast<std::size_t>(indexOf(id))].data();
}

std::vector<ScreenId> Shell::openScreens() const {
    std::vector<ScreenId> open;
    for (ScreenId id : allScreens)
        if (isOpen(id))
            open.push_back(id);
    return open;
}

// One game at a time: the first start owns a name on the session bus, a second start asks it to
// come to the front and ends.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bringtoplayer.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>

// The freedesktop convention: the game's id as a unique name on the session bus, and the
// org.freedesktop.Application interface at the matching object path.
class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    static constexpr const char *serviceName = "io.github.pultokrat";
    static constexpr const char *objectPath = "/io/github/pultokrat";

    enum class Claim {
        First,      // this process owns the name: it is the game
        NoBus,      // no session bus to ask: this process is the game, as if alone
        HandedOver, // a game was running and has come to the front: this process ends
    };

    // Claims the name, or, when a running game owns it, asks that game to come to the front.
    // Needs the application object; it may run on a thread of its own (Qt D-Bus delivers the
    // calls to this object on the thread it lives in), and no window may show before it returns.
    Claim claim();

    // What a later start makes this game do, with what its launcher handed over.
    void setActivation(std::function<void(const ActivationRequest &)> activate) {
        m_activate = std::move(activate);
    }

public Q_SLOTS:
    // org.freedesktop.Application: each of them brings the game to the front.
    void Activate(const QVariantMap &platformData);
    void Open(const QStringList &uris, const QVariantMap &platformData);
    void ActivateAction(const QString &actionName, const QVariantList &parameter,
                        const QVariantMap &platformData);

private:
    std::function<void(const ActivationRequest &)> m_activate;
};

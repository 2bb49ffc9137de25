// One game at a time: the first start owns a name on the session bus, a second start asks it to
// come to the front and ends. Neither waits for the buses longer than a fixed patience.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bringtoplayer.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

struct ClaimState;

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
        NoBus,      // no session bus to ask, or none that answered: the game, as if alone
        HandedOver, // a game was running and has come to the front: this process ends
    };

    SingleInstance();
    // Where the claim's thread is still inside Qt's D-Bus at the game's end (a bus that stopped
    // answering), the process ends at once: Qt's D-Bus would wait for that thread for ever.
    ~SingleInstance() override;

    // Starts the claim on a thread of its own: it asks the session bus whether its daemon answers,
    // then claims the name, or, when a running game owns it, asks that game to come to the front;
    // then it asks what Qt's screen-reader bridge will wait for. Needs the application object.
    void startClaim();
    // The claim's answer, waited for at most until its patience is spent; no window may show
    // before. What the game then goes without (the name, the screen reader) it says on the error
    // output, and keeps Qt off the bus that did not answer. A claim that answers later still
    // takes the name, if it is free, but never hands over.
    Claim awaitClaim();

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
    std::shared_ptr<ClaimState> m_claim;
};

// The session-bus name of the game and the call a second start makes to the first.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "singleinstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace {

// How long a second start waits for the running game to answer before starting a game anyway.
constexpr int answerTimeoutMs = 5000;

// Asks the game that owns the name to come to the front; true once it has answered.
bool activateRunningGame(QDBusConnection &bus) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(SingleInstance::serviceName),
        QString::fromLatin1(SingleInstance::objectPath),
        QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
    QVariantMap platformData;
    // A launcher's startup notification or activation token, passed on as the convention asks.
    if (const QByteArray id = qgetenv("DESKTOP_STARTUP_ID"); !id.isEmpty())
        platformData.insert(QStringLiteral("desktop-startup-id"), QString::fromUtf8(id));
    if (const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN"); !token.isEmpty())
        platformData.insert(QStringLiteral("activation-token"), QString::fromUtf8(token));
    call << platformData;
    const QDBusMessage reply = bus.call(call, QDBus::Block, answerTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

SingleInstance::Claim SingleInstance::claim() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return Claim::NoBus;
    // The object first, so that a second start finds it as soon as the name is taken.
    bus.registerObject(QString::fromLatin1(objectPath), this, QDBusConnection::ExportAllSlots);
    QDBusConnectionInterface *names = bus.interface();
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = names->registerService(
        QString::fromLatin1(serviceName), QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Claim::First;
    bus.unregisterObject(QString::fromLatin1(objectPath));
    // The name is taken: the running game comes to the front. A game that does not answer is
    // not there for the player either, so this start becomes a game of its own.
    if (reply.isValid() && activateRunningGame(bus))
        return Claim::HandedOver;
    return Claim::NoBus;
}

void SingleInstance::Activate(const QVariantMap &platformData) {
    if (m_activate)
        m_activate({platformData.value(QStringLiteral("desktop-startup-id")).toString(),
                    platformData.value(QStringLiteral("activation-token")).toString()});
}

void SingleInstance::Open(const QStringList &, const QVariantMap &platformData) {
    Activate(platformData); // the game opens no files
}

void SingleInstance::ActivateAction(const QString &, const QVariantList &,
                                    const QVariantMap &platformData) {
    Activate(platformData); // the game has no actions of its own
}

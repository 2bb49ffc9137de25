// The session bus the game names, and the questions Qt's screen-reader bridge will ask, asked first
// with a deadline.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "buses.h"

#include "busprobe.h"
#include "platform.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace buses {

namespace {

// A place where no bus can be: connecting to it fails at once, and nothing is started instead.
constexpr char noBus[] = "unix:path=/dev/null";

const QString accessibilityService = QStringLiteral("org.a11y.Bus");
const QString accessibilityPath = QStringLiteral("/org/a11y/bus");

QString milliseconds(Clock::duration patience) {
    return QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(patience).count());
}

// The accessibility bus at the address, asked for its first word by the deadline. An address
// where no bus is costs the bridge nothing: it fails at once.
AccessibilityCheck askAccessibilityBus(const std::string &address, const QString &where,
                                       Clock::time_point deadline) {
    BusProbe probe(address);
    const Clock::time_point asked = Clock::now();
    switch (probe.waitUntil(deadline)) {
    case BusProbe::Answer::Answered:
    case BusProbe::Answer::Nowhere:
        return {};
    case BusProbe::Answer::Silent:
        return {true, QStringLiteral("шина специальных возможностей (%1: %2) не ответила за %3 мс")
                          .arg(where, QString::fromStdString(address),
                               milliseconds(Clock::now() - asked))};
    case BusProbe::Answer::Unchecked:
        break;
    }
    return {true,
            QStringLiteral("адрес шины специальных возможностей (%1: %2) не проверить заранее")
                .arg(where, QString::fromStdString(address))};
}

// A call that Qt's bridge makes without a time-out of its own, made with the time left.
QDBusMessage ask(QDBusConnection &bus, const QDBusMessage &call, Clock::time_point deadline) {
    return bus.call(call, QDBus::Block, millisecondsLeft(deadline));
}

bool timedOut(const QDBusMessage &reply) {
    return reply.type() == QDBusMessage::ErrorMessage &&
           (reply.errorName() == u"org.freedesktop.DBus.Error.NoReply" ||
            reply.errorName() == u"org.freedesktop.DBus.Error.Timeout" ||
            reply.errorName() == u"org.freedesktop.DBus.Error.TimedOut");
}

} // namespace

int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 1, 60'000));
}

void settleSessionBusAddress() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    // libdbus's own rule: the runtime folder's "bus", if it is a socket of this user.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const std::string path = runtime.toStdString() + "/bus";
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
            status.st_uid == ::getuid()) {
            qputenv("DBUS_SESSION_BUS_ADDRESS", BusProbe::unixPathAddress(path).c_str());
            return;
        }
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", noBus);
}

std::string sessionBusAddress() {
    return qgetenv("DBUS_SESSION_BUS_ADDRESS").toStdString();
}

void forgetSessionBus() {
    qputenv("DBUS_SESSION_BUS_ADDRESS", noBus);
}

void keepQtOffAccessibilityBus() {
    // Named by hand, the accessibility bus is all the bridge connects to, without asking the
    // session bus or the display; where no bus can be, it fails at once.
    qputenv("AT_SPI_BUS_ADDRESS", noBus);
}

// The bridge of Qt 6.4, as it starts: an address in AT_SPI_BUS_ADDRESS is all it uses. Otherwise,
// on a session bus: whether org.a11y.Bus runs; if so, unless QT_LINUX_ACCESSIBILITY_ALWAYS_ON is
// set, whether a screen reader is on (org.a11y.Status); then the display's AT_SPI_BUS, which it
// connects to at once; and, with a screen reader on, org.a11y.Bus's address, which it connects to
// once the event loop runs. Every question without a time-out of its own, every connection
// without a bound.
AccessibilityCheck checkAccessibilityBus(QDBusConnection *sessionBus, Clock::time_point deadline) {
    const Clock::time_point asked = Clock::now();
    const auto noAnswer = [&asked](const QString &what) {
        return AccessibilityCheck{true, QStringLiteral("%1 не ответила за %2 мс")
                                            .arg(what, milliseconds(Clock::now() - asked))};
    };
    if (const QByteArray named = qgetenv("AT_SPI_BUS_ADDRESS"); !named.isEmpty())
        return askAccessibilityBus(named.toStdString(), QStringLiteral("AT_SPI_BUS_ADDRESS"),
                                   deadline);
    if (sessionBus == nullptr || !sessionBus->isConnected())
        return {}; // the bridge finds no session bus and stays off

    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    call << accessibilityService;
    const QDBusMessage running = ask(*sessionBus, call, deadline);
    if (timedOut(running))
        return noAnswer(QStringLiteral("шина сеанса D-Bus"));
    const bool launched = running.type() == QDBusMessage::ReplyMessage &&
                          !running.arguments().isEmpty() && running.arguments().front().toBool();

    bool screenReader = !qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    if (launched && !screenReader) {
        call = QDBusMessage::createMethodCall(accessibilityService, accessibilityPath,
                                              QStringLiteral("org.freedesktop.DBus.Properties"),
                                              QStringLiteral("GetAll"));
        call << QStringLiteral("org.a11y.Status");
        const QDBusMessage status = ask(*sessionBus, call, deadline);
        if (timedOut(status))
            return noAnswer(QStringLiteral("служба шины специальных возможностей (org.a11y.Bus)"));
        if (status.type() == QDBusMessage::ReplyMessage && !status.arguments().isEmpty()) {
            const QVariantMap flags = qdbus_cast<QVariantMap>(status.arguments().front());
            screenReader = flags.value(QStringLiteral("ScreenReaderEnabled")).toBool() ||
                           flags.value(QStringLiteral("IsEnabled")).toBool();
        }
    }

    if (const std::string shown = accessibilityBusOfDisplay(); !shown.empty())
        return askAccessibilityBus(shown, QStringLiteral("AT_SPI_BUS"), deadline);
    if (!launched || !screenReader)
        return {}; // the bridge connects to nothing

    call = QDBusMessage::createMethodCall(accessibilityService, accessibilityPath,
                                          accessibilityService, QStringLiteral("GetAddress"));
    const QDBusMessage address = ask(*sessionBus, call, deadline);
    if (timedOut(address))
        return noAnswer(QStringLiteral("служба шины специальных возможностей (org.a11y.Bus)"));
    if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty())
        return {}; // the bridge is told of the error and connects to nothing
    return askAccessibilityBus(address.arguments().front().toString().toStdString(),
                               accessibilityService, deadline);
}

} // namespace buses

// The session-bus name of the game, the call a second start makes to the first, and the patience
// of both with the buses.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "singleinstance.h"

#include "buses.h"
#include "busprobe.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

using Clock = buses::Clock;

// How long the start-up waits for the session bus and a running game at most, counted from the
// start of the claim: a bus that is merely busy answers in a few milliseconds, and past this a
// player sees the game rather than nothing.
constexpr auto patience = std::chrono::milliseconds(600);
// The least time left for the questions of the screen-reader bridge once the claim has its
// answer: a running game that used up the patience does not take the screen reader with it.
constexpr auto accessibilityPatience = std::chrono::milliseconds(200);
// What the start-up gives the thread past the patience to tell what it found when it ran out.
constexpr auto answerGrace = std::chrono::milliseconds(50);

// org.freedesktop.DBus.RequestName: the flag and the answers the claim uses.
constexpr uint doNotQueue = 4;
constexpr uint primaryOwner = 1;
constexpr uint alreadyOwner = 4;
constexpr uint exists = 3;

QString milliseconds(Clock::duration time) {
    return QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(time).count());
}

void sayOnErrorOutput(const QString &line) {
    std::fprintf(stderr, "pultokrat: %s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace

// What the claim's thread and the start-up share; the thread holds it as long as it runs, which
// may be longer than the game (a bus that never answers).
struct ClaimState {
    enum class Stage {
        Asking,       // the session bus's daemon is asked for its first word
        Claiming,     // inside Qt's D-Bus: the name, or the running game's answer
        Checking,     // the questions of the screen-reader bridge
        Done,         // the thread touches Qt no more
        ClaimingLate, // inside Qt's D-Bus again: a bus that answered once the game had started
    };
    std::mutex mutex;
    std::condition_variable changed;
    Stage stage = Stage::Asking;
    Clock::time_point started;
    Clock::time_point deadline;
    std::string address;
    bool answered = false;  // the start-up has its answer
    bool abandoned = false; // the start-up went on without it
    bool closing = false;   // the game is ending: the thread leaves Qt alone

    SingleInstance::Claim claim = SingleInstance::Claim::NoBus;
    bool forgetSessionBus = false;
    QString sessionTrouble;
    buses::AccessibilityCheck accessibility;

    // Moves to the stage unless the start-up went on (or the game ends) meanwhile.
    bool enter(Stage next, bool evenIfAbandoned = false) {
        const std::lock_guard lock(mutex);
        if (closing || (abandoned && !evenIfAbandoned))
            return false;
        stage = next;
        if (next == Stage::Checking && deadline < Clock::now() + accessibilityPatience)
            deadline = Clock::now() + accessibilityPatience;
        changed.notify_all();
        return true;
    }

    // The start-up still waits for the answer.
    bool awaited() {
        const std::lock_guard lock(mutex);
        return !abandoned && !closing;
    }

    Clock::time_point deadlineNow() {
        const std::lock_guard lock(mutex);
        return deadline;
    }

    void answer(SingleInstance::Claim result, buses::AccessibilityCheck check, QString trouble,
                bool forget) {
        const std::lock_guard lock(mutex);
        stage = Stage::Done;
        if (abandoned)
            return;
        claim = result;
        accessibility = std::move(check);
        sessionTrouble = std::move(trouble);
        forgetSessionBus = forget;
        answered = true;
        changed.notify_all();
    }
};

namespace {

QString claimUnanswered(Clock::duration waited) {
    return QStringLiteral("шина сеанса D-Bus не ответила на заявку игры за %1 мс: игра открыта, не "
                          "дожидаясь ответа")
        .arg(milliseconds(waited));
}

// Asks the game that owns the name to come to the front; true once it has answered.
bool activateRunningGame(QDBusConnection &bus, Clock::time_point deadline) {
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
    const QDBusMessage reply = bus.call(call, QDBus::Block, buses::millisecondsLeft(deadline));
    return reply.type() == QDBusMessage::ReplyMessage;
}

// The name on a bus that has answered, or the running game's answer. Only a claim that the
// start-up still waits for hands over: once a window shows, a game stays.
SingleInstance::Claim claimOn(QDBusConnection &bus, SingleInstance *instance, ClaimState &state,
                              bool mayHandOver, QString *trouble) {
    if (!bus.isConnected())
        return SingleInstance::Claim::NoBus;
    // The object first, so that a second start finds it as soon as the name is taken.
    const QString path = QString::fromLatin1(SingleInstance::objectPath);
    bus.registerObject(path, instance, QDBusConnection::ExportAllSlots);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
    call << QString::fromLatin1(SingleInstance::serviceName) << doNotQueue;
    const QDBusMessage reply =
        bus.call(call, QDBus::Block, buses::millisecondsLeft(state.deadlineNow()));
    const uint owner = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                           ? reply.arguments().front().toUInt()
                           : 0;
    if (owner == primaryOwner || owner == alreadyOwner)
        return SingleInstance::Claim::First;
    bus.unregisterObject(path);
    if (owner != exists) {
        *trouble = claimUnanswered(Clock::now() - state.started);
        return SingleInstance::Claim::NoBus;
    }
    // The name is taken: the running game comes to the front. A game that does not answer is
    // not there for the player either, so this start becomes a game of its own.
    if (mayHandOver && state.awaited() && activateRunningGame(bus, state.deadlineNow()))
        return SingleInstance::Claim::HandedOver;
    *trouble = QStringLiteral("запущенная игра не ответила за %1 мс: открыта ещё одна")
                   .arg(milliseconds(Clock::now() - state.started));
    return SingleInstance::Claim::NoBus;
}

QString sessionBusSilent(const ClaimState &state, Clock::duration waited) {
    return QStringLiteral(
               "шина сеанса D-Bus (%1) не ответила за %2 мс: игра открыта без неё, её не "
               "найдут ни второй запуск, ни программа чтения с экрана")
        .arg(QString::fromStdString(state.address), milliseconds(waited));
}

// The claim, from the first word of the session bus to the questions of the screen-reader bridge.
// With mayOutlive, a bus that is silent past the patience is still waited for, and the name is
// taken when it answers.
void runClaim(const std::shared_ptr<ClaimState> &state, SingleInstance *instance, bool mayOutlive) {
    BusProbe probe(state->address);
    const BusProbe::Answer first = probe.waitUntil(state->deadlineNow());
    if (first == BusProbe::Answer::Answered && state->enter(ClaimState::Stage::Claiming)) {
        SingleInstance::Claim claim = SingleInstance::Claim::NoBus;
        buses::AccessibilityCheck accessibility;
        QString trouble;
        {
            QDBusConnection bus = QDBusConnection::sessionBus();
            claim = claimOn(bus, instance, *state, true, &trouble);
            if (claim != SingleInstance::Claim::HandedOver &&
                state->enter(ClaimState::Stage::Checking))
                accessibility = buses::checkAccessibilityBus(&bus, state->deadlineNow());
        } // every Qt object of the thread ends before the start-up is told
        state->answer(claim, std::move(accessibility), std::move(trouble), false);
        return;
    }

    // No bus to claim the name on: the game is alone. Qt may still reach an accessibility bus
    // named in the environment.
    QString trouble;
    bool forget = false;
    if (first == BusProbe::Answer::Unchecked) {
        trouble = QStringLiteral("адрес шины сеанса D-Bus (%1) не проверить заранее: игра открыта "
                                 "без неё, её не найдут ни второй запуск, ни программа чтения с "
                                 "экрана")
                      .arg(QString::fromStdString(state->address));
        forget = true;
    } else if (first != BusProbe::Answer::Nowhere) {
        trouble = sessionBusSilent(*state, Clock::now() - state->started);
        forget = true;
    }
    buses::AccessibilityCheck accessibility;
    if (state->enter(ClaimState::Stage::Checking)) {
        accessibility = buses::checkAccessibilityBus(nullptr, state->deadlineNow());
        state->answer(SingleInstance::Claim::NoBus, std::move(accessibility), std::move(trouble),
                      forget);
    }
    if (first != BusProbe::Answer::Silent && first != BusProbe::Answer::Answered)
        return;
    // The bus may come back: the game then takes its name on a connection of its own (Qt's
    // shared one stays forgotten), and a later start finds it.
    {
        const std::lock_guard lock(state->mutex);
        if (state->stage != ClaimState::Stage::Done)
            state->stage = ClaimState::Stage::Done;
    }
    if (!mayOutlive ||
        (first == BusProbe::Answer::Silent &&
         probe.waitUntil(Clock::time_point::max()) != BusProbe::Answer::Answered) ||
        !state->enter(ClaimState::Stage::ClaimingLate, true))
        return;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(state->address),
                                                            QStringLiteral("pultokrat"));
        {
            const std::lock_guard lock(state->mutex);
            state->deadline = Clock::now() + patience;
        }
        QString ignored;
        if (claimOn(bus, instance, *state, false, &ignored) != SingleInstance::Claim::First)
            QDBusConnection::disconnectFromBus(QStringLiteral("pultokrat"));
    }
    state->enter(ClaimState::Stage::Done, true);
}

} // namespace

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() {
    if (!m_claim)
        return;
    std::unique_lock lock(m_claim->mutex);
    m_claim->closing = true;
    const bool insideQt =
        m_claim->stage != ClaimState::Stage::Asking && m_claim->stage != ClaimState::Stage::Done;
    lock.unlock();
    if (insideQt) {
        // Qt's D-Bus ends with the process by waiting for its own thread, which waits for the
        // bus: nothing is left to save, so the game ends here.
        std::fflush(nullptr);
        std::_Exit(0);
    }
}

void SingleInstance::startClaim() {
    m_claim = std::make_shared<ClaimState>();
    m_claim->started = Clock::now();
    m_claim->deadline = m_claim->started + patience;
    m_claim->address = buses::sessionBusAddress();
    try {
        std::thread([state = m_claim, this] { runClaim(state, this, true); }).detach();
    } catch (const std::system_error &) {
        runClaim(m_claim, this, false); // every wait bounded, none past the patience
    }
}

SingleInstance::Claim SingleInstance::awaitClaim() {
    if (!m_claim)
        startClaim();
    ClaimState &state = *m_claim;
    std::unique_lock lock(state.mutex);
    while (!state.answered && Clock::now() < state.deadline + answerGrace)
        state.changed.wait_until(lock, state.deadline + answerGrace);
    if (!state.answered) {
        // Past the patience: the game goes on with what it knows, and keeps Qt away from what
        // has not answered.
        state.abandoned = true;
        const Clock::duration waited = Clock::now() - state.started;
        state.claim = Claim::NoBus;
        bool accessibilityUnasked = false;
        switch (state.stage) {
        case ClaimState::Stage::Asking:
            // Without the session bus, the bridge can only reach a bus named in the environment.
            state.forgetSessionBus = true;
            state.sessionTrouble = sessionBusSilent(state, waited);
            accessibilityUnasked = !qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS");
            break;
        case ClaimState::Stage::Claiming:
            state.sessionTrouble = claimUnanswered(waited);
            accessibilityUnasked = true;
            break;
        case ClaimState::Stage::Checking:
            accessibilityUnasked = true;
            break;
        case ClaimState::Stage::Done:
        case ClaimState::Stage::ClaimingLate:
            break;
        }
        if (accessibilityUnasked)
            state.accessibility = {
                true, QStringLiteral("шина специальных возможностей не ответила за %1 мс")
                          .arg(milliseconds(waited))};
    }
    const Claim claim = state.claim;
    const bool forget = state.forgetSessionBus;
    const QString trouble = state.sessionTrouble;
    const buses::AccessibilityCheck accessibility = state.accessibility;
    lock.unlock();

    if (claim == Claim::HandedOver)
        return claim;
    if (forget)
        buses::forgetSessionBus();
    if (!trouble.isEmpty())
        sayOnErrorOutput(trouble);
    if (accessibility.wouldWait) {
        buses::keepQtOffAccessibilityBus();
        sayOnErrorOutput(accessibility.what + QStringLiteral(": игра открыта без программы "
                                                             "чтения с экрана; чтобы её вернуть, "
                                                             "перезапустите игру, когда шина "
                                                             "ответит"));
    }
    return claim;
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

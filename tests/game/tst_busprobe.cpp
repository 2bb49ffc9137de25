// The first word asked of a D-Bus daemon before Qt connects to it, against small servers of the
// test's own that answer, keep silent, take no connection yet, hang up or are not there; the
// addresses as libdbus reads them; and the session bus the game names when none is named.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "buses.h"
#include "busprobe.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Answer = BusProbe::Answer;
using Endpoint = BusProbe::Endpoint;

Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(std::vector<Endpoint>)

namespace {

// A listening socket that does what a daemon, or something in its place, would do with each
// connection: answer what it reads, never answer, or hang up at once.
class FakeBus {
public:
    enum class Manner { Answers, Silent, HangsUp, TakesNoConnection };

    // Listens on a socket path, an abstract name (starting with '@') or, for an empty place, a
    // TCP port on the loopback address.
    FakeBus(Manner manner, const std::string &place) : m_manner(manner) {
        if (place.empty()) {
            m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
            socklen_t length = sizeof address;
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
            m_address = "tcp:host=127.0.0.1,port=" + std::to_string(ntohs(address.sin_port));
        } else {
            m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const bool abstract = place.front() == '@';
            std::memcpy(address.sun_path + (abstract ? 1 : 0), place.data() + (abstract ? 1 : 0),
                        place.size() - (abstract ? 1 : 0));
            ::bind(m_listener, reinterpret_cast<sockaddr *>(&address),
                   static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + place.size() +
                                          (abstract ? 0 : 1)));
            m_address = abstract ? "unix:abstract=" + place.substr(1) : "unix:path=" + place;
        }
        // Taking no connection: one in the queue already fills it, as a stopped daemon's fills.
        ::listen(m_listener, m_manner == Manner::TakesNoConnection ? 0 : 16);
        if (m_manner == Manner::TakesNoConnection) {
            m_filler = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            socklen_t length = sizeof address;
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
            ::connect(m_filler, reinterpret_cast<sockaddr *>(&address), length);
            return;
        }
        m_thread = std::thread([this] { serve(); });
    }

    ~FakeBus() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (int connection : m_connections)
            ::close(connection);
        if (m_filler >= 0)
            ::close(m_filler);
        ::close(m_listener);
    }

    const std::string &address() const { return m_address; }

    // From now on, the connections are taken and answered.
    void wakeUp() {
        m_manner = Manner::Answers;
        if (!m_thread.joinable())
            m_thread = std::thread([this] { serve(); });
    }

private:
    void serve() {
        while (!m_stop) {
            // A silent server leaves what it was sent unread, as a stopped daemon does.
            std::vector<pollfd> waiting{{m_listener, POLLIN, 0}};
            if (m_manner.load() == Manner::Answers)
                for (int connection : m_connections)
                    waiting.push_back({connection, POLLIN, 0});
            if (::poll(waiting.data(), waiting.size(), 10) <= 0)
                continue;
            if (waiting[0].revents & POLLIN) {
                const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (m_manner.load() == Manner::HangsUp)
                    ::close(connection);
                else
                    m_connections.push_back(connection);
            }
            for (std::size_t i = 1; i < waiting.size(); ++i) {
                char line[64];
                if ((waiting[i].revents & POLLIN) &&
                    ::recv(waiting[i].fd, line, sizeof line, 0) > 0) {
                    static constexpr char reply[] = "REJECTED EXTERNAL\r\n";
                    ::send(waiting[i].fd, reply, sizeof reply - 1, MSG_NOSIGNAL);
                }
            }
        }
    }

    std::atomic<Manner> m_manner;
    std::atomic<bool> m_stop = false;
    int m_listener = -1;
    int m_filler = -1;
    std::vector<int> m_connections;
    std::string m_address;
    std::thread m_thread;
};

BusProbe::Clock::time_point soon() {
    return BusProbe::Clock::now() + 150ms;
}

} // namespace

class BusProbeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void answerOfEachServer_data() {
        QTest::addColumn<int>("manner");
        QTest::addColumn<QString>("where");  // a file name in the folder, '@' + a name, or empty
        QTest::addColumn<QString>("before"); // entries before the server's in the address
        QTest::addColumn<bool>(
            "answeringAfter"); // another server's entry after it, one that answers
        QTest::addColumn<Answer>("answer");
        const auto row = [](const char *name, FakeBus::Manner manner, const QString &where,
                            const QString &before, bool answeringAfter, Answer answer) {
            QTest::newRow(name) << int(manner) << where << before << answeringAfter << answer;
        };
        using M = FakeBus::Manner;
        row("a daemon that answers", M::Answers, u"bus"_s, {}, false, Answer::Answered);
        row("one on an abstract socket", M::Answers, u"@pultokrat-probe-test"_s, {}, false,
            Answer::Answered);
        row("one on TCP", M::Answers, {}, {}, false, Answer::Answered);
        row("a daemon that keeps silent", M::Silent, u"bus"_s, {}, false, Answer::Silent);
        row("one on TCP that keeps silent", M::Silent, {}, {}, false, Answer::Silent);
        row("a socket that takes no connection", M::TakesNoConnection, u"bus"_s, {}, false,
            Answer::Silent);
        row("a daemon that hangs up", M::HangsUp, u"bus"_s, {}, false, Answer::Nowhere);
        // libdbus goes on to the next entry when one cannot be reached, and so does the probe.
        row("after an entry where nothing is", M::Answers, u"bus"_s,
            u"unix:path=/nonexistent/bus;"_s, false, Answer::Answered);
        row("after a server's own entry", M::Answers, u"bus"_s, u"unix:tmpdir=/tmp;"_s, false,
            Answer::Answered);
        row("after a transport nobody knows", M::Answers, u"bus"_s, u"carrier-pigeon:loft=1;"_s,
            false, Answer::Answered);
        row("after a port where nothing listens", M::Answers, u"bus"_s,
            u"tcp:host=127.0.0.1,port=1;"_s, false, Answer::Answered);
        // The first entry that connects is the one libdbus stays with.
        row("a silent one before one that answers", M::Silent, u"bus"_s, {}, true, Answer::Silent);
        row("one that hangs up before one that answers", M::HangsUp, u"bus"_s, {}, true,
            Answer::Nowhere);
    }

    // The probe's answer for a server of each kind, within a short deadline.
    void answerOfEachServer() {
        QFETCH(int, manner);
        QFETCH(QString, where);
        QFETCH(QString, before);
        QFETCH(bool, answeringAfter);
        QFETCH(Answer, answer);
        const auto place = [this](const QString &name) {
            return name.isEmpty() || name.startsWith(u'@')
                       ? name.toStdString()
                       : m_folder.filePath(name + QString::number(m_next++)).toStdString();
        };
        FakeBus bus(FakeBus::Manner(manner), place(where));
        std::string address = before.toStdString() + bus.address();
        std::unique_ptr<FakeBus> after;
        if (answeringAfter) {
            after = std::make_unique<FakeBus>(FakeBus::Manner::Answers, place(u"after"_s));
            address += ";" + after->address();
        }
        BusProbe probe(address);
        QCOMPARE(probe.waitUntil(soon()), answer);
    }

    void nothingThere_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("no such file") << u"unix:path=/nonexistent/bus"_s << Answer::Nowhere;
        QTest::newRow("not a socket") << u"unix:path=/dev/null"_s << Answer::Nowhere;
        QTest::newRow("no such abstract name")
            << u"unix:abstract=pultokrat-probe-test-nobody"_s << Answer::Nowhere;
        QTest::newRow("a port where nothing listens")
            << u"tcp:host=127.0.0.1,port=1"_s << Answer::Nowhere;
        QTest::newRow("an empty address") << QString() << Answer::Nowhere;
        QTest::newRow("no transport") << u"/run/user/1000/bus"_s << Answer::Nowhere;
        QTest::newRow("a broken escape") << u"unix:path=/tmp/bus%4"_s << Answer::Nowhere;
        QTest::newRow("only a server's entry") << u"unix:tmpdir=/tmp"_s << Answer::Nowhere;
        // These start a program or read a file before they connect: the game does not try them.
        QTest::newRow("autolaunch") << u"autolaunch:"_s << Answer::Unchecked;
        QTest::newRow("a program to run") << u"unixexec:path=/bin/true"_s << Answer::Unchecked;
        QTest::newRow("a nonce file")
            << u"nonce-tcp:host=127.0.0.1,port=1,noncefile=/tmp/n"_s << Answer::Unchecked;
        QTest::newRow("autolaunch after an entry where nothing is")
            << u"unix:path=/nonexistent/bus;autolaunch:"_s << Answer::Unchecked;
    }

    // Where no daemon can be reached, the probe says so at once, long before its deadline.
    void nothingThere() {
        QFETCH(QString, address);
        QFETCH(Answer, answer);
        BusProbe probe(address.toStdString());
        QCOMPARE(probe.waitUntil(BusProbe::Clock::time_point::max()), answer);
    }

    // A daemon that was silent and answers later is heard by a second wait on the same probe: a
    // stopped daemon that is woken up, a server that takes connections again.
    void laterAnswerIsHeard_data() {
        QTest::addColumn<int>("manner");
        QTest::newRow("silent, then answering") << int(FakeBus::Manner::Silent);
        QTest::newRow("taking no connection, then answering")
            << int(FakeBus::Manner::TakesNoConnection);
    }
    void laterAnswerIsHeard() {
        QFETCH(int, manner);
        FakeBus bus(FakeBus::Manner(manner),
                    m_folder.filePath(u"late%1"_s.arg(m_next++)).toStdString());
        BusProbe probe(bus.address());
        QCOMPARE(probe.waitUntil(soon()), Answer::Silent);
        bus.wakeUp();
        QCOMPARE(probe.waitUntil(BusProbe::Clock::now() + 10s), Answer::Answered);
    }

    void entriesAsLibdbusReadsThem_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<std::vector<Endpoint>>("endpoints");
        using K = Endpoint::Kind;
        QTest::newRow("a path with its guid")
            << u"unix:path=/run/user/1000/bus,guid=0123"_s
            << std::vector<Endpoint>{{K::UnixPath, "/run/user/1000/bus", {}, AF_UNIX}};
        QTest::newRow("escapes") << u"unix:path=/tmp/a%20b%2cc%3bd%25"_s
                                 << std::vector<Endpoint>{
                                        {K::UnixPath, "/tmp/a b,c;d%", {}, AF_UNIX}};
        QTest::newRow("an abstract name")
            << u"unix:abstract=/tmp/dbus-x,guid=1"_s
            << std::vector<Endpoint>{{K::UnixAbstract, "/tmp/dbus-x", {}, AF_UNIX}};
        QTest::newRow("TCP, host by default localhost")
            << u"tcp:port=4000;tcp:host=::1,port=4001,family=ipv6;tcp:host=h,port=2,family=ipv4"_s
            << std::vector<Endpoint>{{K::Tcp, "localhost", "4000", AF_UNSPEC},
                                     {K::Tcp, "::1", "4001", AF_INET6},
                                     {K::Tcp, "h", "2", AF_INET}};
        QTest::newRow("what no client uses is left out")
            << u"unix:tmpdir=/tmp;tcp:host=h;bogus:x=1;;unix:path=/b"_s
            << std::vector<Endpoint>{{K::UnixPath, "/b", {}, AF_UNIX}};
        QTest::newRow("a broken entry spoils the address")
            << u"unix:path=/a;unix:path"_s << std::vector<Endpoint>{};
    }
    void entriesAsLibdbusReadsThem() {
        QFETCH(QString, address);
        QFETCH(std::vector<Endpoint>, endpoints);
        const std::optional<std::vector<Endpoint>> read =
            BusProbe::endpointsOf(address.toStdString());
        QVERIFY(read.has_value());
        QCOMPARE(read->size(), endpoints.size());
        for (std::size_t i = 0; i < endpoints.size(); ++i)
            QVERIFY2((*read)[i] == endpoints[i],
                     qPrintable(QString::fromStdString((*read)[i].name)));
    }

    // A path the game names as an address reads back as the same path, whatever it holds.
    void pathAddressReadsBack() {
        for (const std::string path :
             {"/run/user/1000/bus", "/tmp/with space/bus", "/tmp/a,b;c=d%e", "/tmp/шина"}) {
            const std::optional<std::vector<Endpoint>> read =
                BusProbe::endpointsOf(BusProbe::unixPathAddress(path));
            QVERIFY(read && read->size() == 1);
            QCOMPARE(read->front().name, path);
        }
    }

    void sessionBusWhenNoneIsNamed_data() {
        QTest::addColumn<QString>("named");    // DBUS_SESSION_BUS_ADDRESS, empty for unset
        QTest::addColumn<bool>("runtimeBus");  // a socket "bus" in XDG_RUNTIME_DIR
        QTest::addColumn<QString>("expected"); // "runtime" for the runtime folder's bus
        QTest::newRow("named: kept") << u"unix:path=/x"_s << true << u"unix:path=/x"_s;
        QTest::newRow("none named, one in the runtime folder") << QString() << true << u"runtime"_s;
        // Without: no bus at all, rather than one started through the X server.
        QTest::newRow("none named, none in the runtime folder")
            << QString() << false << u"unix:path=/dev/null"_s;
    }
    void sessionBusWhenNoneIsNamed() {
        QFETCH(QString, named);
        QFETCH(bool, runtimeBus);
        QFETCH(QString, expected);
        QTemporaryDir runtime;
        std::unique_ptr<FakeBus> bus;
        if (runtimeBus)
            bus = std::make_unique<FakeBus>(FakeBus::Manner::Answers,
                                            runtime.filePath(u"bus"_s).toStdString());
        const QByteArray oldAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        if (named.isEmpty())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", named.toUtf8());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        buses::settleSessionBusAddress();
        const std::string settled = buses::sessionBusAddress();
        qputenv("DBUS_SESSION_BUS_ADDRESS", oldAddress);
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        if (expected == u"runtime") {
            QCOMPARE(QString::fromStdString(settled),
                     QString::fromStdString(
                         BusProbe::unixPathAddress(runtime.filePath(u"bus"_s).toStdString())));
            BusProbe probe(settled);
            QCOMPARE(probe.waitUntil(soon()), Answer::Answered);
        } else {
            QCOMPARE(QString::fromStdString(settled), expected);
        }
    }

private:
    QTemporaryDir m_folder;
    int m_next = 0;
};

QTEST_GUILESS_MAIN(BusProbeTest)
#include "tst_busprobe.moc"

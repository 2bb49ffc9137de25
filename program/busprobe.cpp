// Asking a D-Bus daemon for its first word on a socket of the game's own, with a deadline.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "busprobe.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Endpoint = BusProbe::Endpoint;

// The first line of the handshake, as the D-Bus specification has a client begin: the nul byte
// that carries its credentials, then a request for the mechanisms the server offers, which a
// daemon answers at once, whoever asks ("REJECTED" with its list).
constexpr std::string_view firstLine{"\0AUTH\r\n", 7};

// While a local server takes no more connections, the connection is tried again this often.
constexpr auto backlogRetry = std::chrono::milliseconds(10);

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A value of an address entry with its %XX escapes undone; none where an escape is broken.
std::optional<std::string> unescaped(std::string_view value) {
    std::string result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            result += value[i];
            continue;
        }
        if (i + 2 >= value.size())
            return std::nullopt;
        const int high = hexDigit(value[i + 1]);
        const int low = hexDigit(value[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        result += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return result;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

} // namespace

struct BusProbe::Place {
    sockaddr_storage address{};
    socklen_t length = 0;
    int family = AF_UNSPEC;
};

namespace {

// The places an entry names: its socket for a local one, each address of the host for TCP.
std::vector<BusProbe::Place> placesOf(const Endpoint &endpoint) {
    std::vector<BusProbe::Place> places;
    if (endpoint.kind != Endpoint::Kind::Tcp) {
        BusProbe::Place place;
        auto *local = reinterpret_cast<sockaddr_un *>(&place.address);
        local->sun_family = AF_UNIX;
        const bool abstract = endpoint.kind == Endpoint::Kind::UnixAbstract;
        // A path ends with its nul byte; an abstract name starts with one and has none at its end.
        if (endpoint.name.size() + 1 > sizeof(local->sun_path) ||
            (!abstract && endpoint.name.empty()))
            return places;
        std::memcpy(local->sun_path + (abstract ? 1 : 0), endpoint.name.data(),
                    endpoint.name.size());
        place.length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + endpoint.name.size());
        place.family = AF_UNIX;
        places.push_back(place);
        return places;
    }
    addrinfo hints{};
    hints.ai_family = endpoint.family;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo *found = nullptr;
    if (getaddrinfo(endpoint.name.c_str(), endpoint.port.c_str(), &hints, &found) != 0)
        return places;
    for (const addrinfo *at = found; at != nullptr; at = at->ai_next) {
        if (at->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        BusProbe::Place place;
        std::memcpy(&place.address, at->ai_addr, at->ai_addrlen);
        place.length = at->ai_addrlen;
        place.family = at->ai_family;
        places.push_back(place);
    }
    freeaddrinfo(found);
    return places;
}

int millisecondsUntil(BusProbe::Clock::time_point deadline) {
    if (deadline == BusProbe::Clock::time_point::max())
        return -1;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - BusProbe::Clock::now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 60'000));
}

} // namespace

std::optional<std::vector<Endpoint>> BusProbe::endpointsOf(std::string_view address) {
    std::vector<Endpoint> endpoints;
    for (std::string_view entry : split(address, ';')) {
        if (entry.empty())
            continue;
        const std::size_t colon = entry.find(':');
        if (colon == std::string_view::npos)
            return std::vector<Endpoint>{}; // libdbus refuses the whole address
        const std::string_view method = entry.substr(0, colon);
        std::vector<std::pair<std::string_view, std::string>> values;
        if (colon + 1 < entry.size()) {
            for (std::string_view pair : split(entry.substr(colon + 1), ',')) {
                const std::size_t equals = pair.find('=');
                if (equals == std::string_view::npos || equals == 0)
                    return std::vector<Endpoint>{};
                std::optional<std::string> value = unescaped(pair.substr(equals + 1));
                if (!value)
                    return std::vector<Endpoint>{};
                values.emplace_back(pair.substr(0, equals), std::move(*value));
            }
        }
        const auto valueOf = [&values](std::string_view key) -> const std::string * {
            for (const auto &[name, value] : values)
                if (name == key)
                    return &value;
            return nullptr;
        };
        if (method == "unix") {
            if (const std::string *path = valueOf("path"))
                endpoints.push_back({Endpoint::Kind::UnixPath, *path, {}, AF_UNIX});
            else if (const std::string *name = valueOf("abstract"))
                endpoints.push_back({Endpoint::Kind::UnixAbstract, *name, {}, AF_UNIX});
            // tmpdir=, dir= and runtime= are for a server to listen on
        } else if (method == "tcp") {
            const std::string *port = valueOf("port");
            if (port == nullptr)
                continue;
            const std::string *host = valueOf("host");
            const std::string *family = valueOf("family");
            endpoints.push_back({Endpoint::Kind::Tcp, host ? *host : std::string("localhost"),
                                 *port,
                                 family && *family == "ipv4"   ? AF_INET
                                 : family && *family == "ipv6" ? AF_INET6
                                                               : AF_UNSPEC});
        } else if (method == "autolaunch" || method == "unixexec" || method == "launchd" ||
                   method == "nonce-tcp") {
            // Each of these starts a program or reads a file before it connects.
            return std::nullopt;
        }
        // Anything else no client can connect to: libdbus goes on to the next entry.
    }
    return endpoints;
}

std::string BusProbe::unixPathAddress(std::string_view path) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string address = "unix:path=";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
            (byte >= 'A' && byte <= 'Z') ||
            std::string_view("-_/.\\*").find(c) != std::string_view::npos) {
            address += c;
        } else {
            address += '%';
            address += hex[byte >> 4];
            address += hex[byte & 15];
        }
    }
    return address;
}

BusProbe::BusProbe(std::string_view address) : m_endpoints(endpointsOf(address)) {}

BusProbe::~BusProbe() {
    closeSocket();
}

void BusProbe::closeSocket() {
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    m_connecting = false;
    m_backlogFull = false;
}

bool BusProbe::sendFirstLine() {
    const ssize_t sent = ::send(m_socket, firstLine.data(), firstLine.size(), MSG_NOSIGNAL);
    return sent == static_cast<ssize_t>(firstLine.size());
}

// Opens a socket to the next place, of this entry or the next ones: false when none is left.
// A place that refuses at once is passed over, as libdbus passes over it.
bool BusProbe::startConnecting() {
    closeSocket();
    for (;;) {
        while (m_nextPlace == m_places.size()) {
            if (m_nextEndpoint == m_endpoints->size())
                return false;
            m_places = placesOf((*m_endpoints)[m_nextEndpoint++]);
            m_nextPlace = 0;
        }
        const Place &place = m_places[m_nextPlace++];
        m_socket = ::socket(place.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_socket < 0)
            continue;
        if (::connect(m_socket, reinterpret_cast<const sockaddr *>(&place.address), place.length) ==
            0) {
            if (sendFirstLine())
                return true;
        } else if (errno == EINPROGRESS) {
            m_connecting = true;
            return true;
        } else if (errno == EAGAIN && place.family == AF_UNIX) {
            m_backlogFull = true;
            --m_nextPlace; // the same place again, once its server takes connections
            return true;
        }
        closeSocket();
    }
}

// The local server that had no room takes the connection now (true once the first line is
// sent), still has none (true), or refuses (false).
bool BusProbe::connectAgain() {
    const Place &place = m_places[m_nextPlace];
    ::close(m_socket);
    m_socket = ::socket(place.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return false;
    if (::connect(m_socket, reinterpret_cast<const sockaddr *>(&place.address), place.length) ==
        0) {
        m_backlogFull = false;
        ++m_nextPlace;
        return sendFirstLine();
    }
    if (errno == EAGAIN)
        return true;
    ++m_nextPlace;
    return false;
}

BusProbe::Answer BusProbe::waitUntil(Clock::time_point deadline) {
    if (m_final)
        return *m_final;
    if (!m_endpoints)
        return *(m_final = Answer::Unchecked);
    for (;;) {
        if (m_socket < 0 && !startConnecting())
            return *(m_final = Answer::Nowhere);
        if (m_backlogFull) {
            if (Clock::now() >= deadline)
                return Answer::Silent;
            std::this_thread::sleep_until(std::min(deadline, Clock::now() + backlogRetry));
            if (!connectAgain())
                closeSocket();
            continue;
        }
        pollfd waiting{m_socket, static_cast<short>(m_connecting ? POLLOUT : POLLIN), 0};
        const int ready = ::poll(&waiting, 1, millisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            if (Clock::now() < deadline)
                continue; // the poll's longest wait is shorter than the time left
            return Answer::Silent;
        }
        if (m_connecting) {
            int error = 0;
            socklen_t length = sizeof error;
            m_connecting = false;
            if (ready < 0 || ::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 ||
                error != 0 || !sendFirstLine())
                closeSocket(); // this address refused: the next one
            continue;
        }
        // Once connected, libdbus stays with this daemon: its hanging up ends the try.
        std::array<char, 256> answer{};
        const ssize_t got = ready > 0 ? ::recv(m_socket, answer.data(), answer.size(), 0) : -1;
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        closeSocket();
        return *(m_final = got > 0 ? Answer::Answered : Answer::Nowhere);
    }
}

// Whether a D-Bus daemon answers, found out within a deadline before any library connects to it.
// libdbus, and Qt's D-Bus over it, waits without a bound for a daemon that takes the connection
// and never answers its handshake (a stopped daemon, one stuck in a debugger, a socket that no
// daemon serves): the game asks first, on a socket of its own, and lets Qt connect only to a
// daemon that has answered.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BusProbe {
public:
    using Clock = std::chrono::steady_clock;

    enum class Answer {
        Answered,  // the daemon answered the first line of the handshake
        Nowhere,   // no entry of the address could be reached, or the daemon hung up
        Silent,    // connected or still connecting, and no answer yet
        Unchecked, // an address that cannot be tried without starting something (autolaunch:,
                   // unixexec:, launchd:, nonce-tcp:): the game does not connect to it
    };

    // One entry of a D-Bus address that a client can connect to.
    struct Endpoint {
        enum class Kind { UnixPath, UnixAbstract, Tcp };
        Kind kind = Kind::UnixPath;
        std::string name; // the socket's path or abstract name, or the TCP host
        std::string port; // TCP only
        int family = 0;   // TCP only: AF_INET, AF_INET6 or AF_UNSPEC
        bool operator==(const Endpoint &) const = default;
    };
    // The entries of an address in the order libdbus tries them, those that no client can use
    // (a server's unix:tmpdir=, a malformed entry) left out; none at all for an address with an
    // entry this probe does not try (see Unchecked).
    static std::optional<std::vector<Endpoint>> endpointsOf(std::string_view address);

    // An address naming one socket by its path, escaped as the D-Bus address syntax asks.
    static std::string unixPathAddress(std::string_view path);

    explicit BusProbe(std::string_view address);
    ~BusProbe();
    BusProbe(const BusProbe &) = delete;
    BusProbe &operator=(const BusProbe &) = delete;

    // Tries the entries in turn, as libdbus does, until one connects, and waits for its daemon's
    // first answer, at most until the deadline. A Silent probe can be waited for again with a
    // later deadline (Clock::time_point::max() waits as long as it takes).
    Answer waitUntil(Clock::time_point deadline);

    struct Place; // a socket address to connect to, one entry's or one of a TCP host's

private:
    bool startConnecting();
    bool connectAgain();
    bool sendFirstLine();
    void closeSocket();

    std::optional<std::vector<Endpoint>> m_endpoints;
    std::size_t m_nextEndpoint = 0;
    std::vector<Place> m_places; // the addresses of the entry being tried, the next one first
    std::size_t m_nextPlace = 0;
    int m_socket = -1;
    bool m_connecting = false;  // a TCP connection still being made
    bool m_backlogFull = false; // a local server that takes no more connections for now
    std::optional<Answer> m_final;
};

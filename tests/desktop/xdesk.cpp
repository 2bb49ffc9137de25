// What the desktop monkey asks of the X server that xdotool cannot, built on the desktop tests' X
// helper (xdesktop.h): the windows of a process with their roles and places in stacking order,
// the active and the focused window, a ping that the program's event loop must answer, a round
// trip through the window manager, Russian letters on the keymap, and the two kinds of close
// request.
//   xdesk windows PID         one line per managed window of PID, bottom to top:
//                             ID ROLE VIEWABLE X Y WIDTH HEIGHT (the client area on the root)
//   xdesk focus               ACTIVE FOCUS (window ids, 0 for none)
//   xdesk ping PID WINDOW MS  first a round trip through the window manager, then _NET_WM_PING
//                             to WINDOW: exit 0 answered, 1 the process ended, 2 the window is
//                             gone but the process runs, 3 no answer in MS, 4 the window manager
//                             did not answer in MS
//   xdesk wmsync MS           a round trip through the window manager (exit 4: no answer in MS)
//   xdesk keymap TEXT         puts the characters of TEXT that the keymap lacks on free keycodes
//   xdesk close WINDOW        _NET_CLOSE_WINDOW to the window manager (its close box, a
//                             taskbar's close)
//   xdesk delete WINDOW       WM_DELETE_WINDOW straight to the client (what a window manager
//                             sends when asked to close)
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "xdesktop.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/types.h>

namespace {

using namespace xdesktop;

// Ended: gone, or a zombie that its parent has not yet waited for.
bool processEnded(pid_t pid) {
    if (kill(pid, 0) != 0)
        return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const std::size_t close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() || line[close + 2] == 'Z' ||
           line[close + 2] == 'X';
}

bool windowExists(xcb_window_t window) {
    xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(
        connection(), xcb_get_window_attributes(connection(), window), nullptr);
    const bool exists = reply != nullptr;
    std::free(reply);
    return exists;
}

int listWindows(pid_t pid) {
    for (xcb_window_t window : clientsBottomToTop()) {
        const std::vector<std::uint32_t> owner = property(window, "_NET_WM_PID");
        if (owner.empty() || owner.front() != static_cast<std::uint32_t>(pid))
            continue;
        xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
            connection(), xcb_get_window_attributes(connection(), window), nullptr);
        const QRect place = clientOnRoot(window);
        if (attributes != nullptr && !place.isEmpty()) {
            const QByteArray role = text(window, "WM_WINDOW_ROLE");
            std::printf("%u %s %d %d %d %d %d\n", window, role.isEmpty() ? "-" : role.constData(),
                        attributes->map_state == XCB_MAP_STATE_VIEWABLE ? 1 : 0, place.x(),
                        place.y(), place.width(), place.height());
        }
        std::free(attributes);
    }
    return 0;
}

int printFocus() {
    const std::vector<std::uint32_t> active = property(rootWindow(), "_NET_ACTIVE_WINDOW");
    std::uint32_t focused = inputFocus();
    if (focused == XCB_INPUT_FOCUS_POINTER_ROOT || focused == rootWindow())
        focused = 0;
    std::printf("%u %u\n", active.empty() ? 0u : active.front(), focused);
    return 0;
}

// A round trip through the window manager, where there is one. Keyboard mapping changes
// (xdotool types a character that the keymap lacks by mapping it for a moment) keep openbox busy
// for a second or more.
bool windowManagerDone(int milliseconds) {
    return property(rootWindow(), "_NET_SUPPORTING_WM_CHECK").empty() ||
           WindowManagerProbe().roundTrip(milliseconds);
}

int ping(pid_t pid, xcb_window_t window, int milliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    if (!windowManagerDone(milliseconds)) {
        std::fputs("xdesk: the window manager does not answer\n", stderr);
        return 4;
    }
    const xcb_atom_t protocols = atom("WM_PROTOCOLS");
    const xcb_atom_t pingAtom = atom("_NET_WM_PING");
    // The answer comes back to the root window, to every client that selected substructure
    // notification there, the window manager included; a cookie tells ours from its own.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection(), rootWindow(), XCB_CW_EVENT_MASK, &mask);
    const std::uint32_t cookie = static_cast<std::uint32_t>(getpid()) * 2654435761u + 1;
    if (!windowExists(window))
        return processEnded(pid) ? 1 : 2;
    tellClient(window, "WM_PROTOCOLS", {pingAtom, cookie, window, 0, 0});
    auto nextLook = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection())) {
            const bool answer =
                (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                reinterpret_cast<xcb_client_message_event_t *>(event)->type == protocols &&
                reinterpret_cast<xcb_client_message_event_t *>(event)->data.data32[0] == pingAtom &&
                reinterpret_cast<xcb_client_message_event_t *>(event)->data.data32[1] == cookie;
            std::free(event);
            if (answer)
                return 0;
        }
        if (xcb_connection_has_error(connection()))
            return 3;
        if (std::chrono::steady_clock::now() >= nextLook) {
            if (processEnded(pid))
                return 1;
            if (!windowExists(window))
                return processEnded(pid) ? 1 : 2;
            nextLook = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return processEnded(pid) ? 1 : 3;
}

// The keysym of a character as xdotool looks it up: Latin-1 has keysyms of the same value, Russian
// letters the Cyrillic keysyms (in the order of KOI8-R), everything else the Unicode keysyms.
std::uint32_t keysymOf(std::uint32_t code) {
    static const char16_t koi8[] = u"юабцдефгхийклмнопярстужвьызшэщчъ";
    if (code < 0x100)
        return code;
    if (code == 0x451) // ё
        return 0x6a3;
    if (code == 0x401) // Ё
        return 0x6b3;
    for (std::uint32_t i = 0; i < 32; ++i) {
        if (koi8[i] == code)
            return 0x6c0 + i;
        if (koi8[i] - 0x20u == code)
            return 0x6e0 + i;
    }
    return 0x1000000 | code;
}

// Puts the characters of the text that the keymap lacks on keycodes that have no symbol or only
// a launcher's or a far function key's, two to a keycode (the second with Shift), as a second
// layout would, so that xdotool types them without changing the mapping for the moment of each
// key: every change makes the window manager grab its keys anew, which keeps openbox busy for a
// second or more, and a close request or Alt+F4 sent meanwhile arrives that much later.
int addToKeymap(const std::string &text) {
    std::vector<std::uint32_t> wanted;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        std::uint32_t code = length == 1 ? lead : lead & (0x3fu >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3fu);
        i += length;
        wanted.push_back(keysymOf(code));
    }
    const xcb_setup_t *setup = xcb_get_setup(connection());
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *map =
        xcb_get_keyboard_mapping_reply(connection(),
                                       xcb_get_keyboard_mapping(connection(), setup->min_keycode,
                                                                static_cast<std::uint8_t>(count)),
                                       nullptr);
    if (map == nullptr)
        return 1;
    const int perKey = map->keysyms_per_keycode;
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(map);
    const std::vector<std::uint32_t> present(symbols, symbols + count * perKey);
    std::vector<int> spare;
    for (int key = 0; key < count; ++key) {
        bool expendable = true;
        for (int level = 0; level < perKey; ++level) {
            const std::uint32_t symbol = symbols[key * perKey + level];
            const bool launcher = symbol >= 0x1008ff00 && symbol <= 0x1008ffff;
            const bool farFunctionKey = symbol >= 0xffca && symbol <= 0xffe0; // F13 to F35
            expendable = expendable && (symbol == 0 || launcher || farFunctionKey);
        }
        if (expendable)
            spare.push_back(first + key);
    }
    std::free(map);
    std::vector<std::uint32_t> missing;
    for (std::uint32_t symbol : wanted) {
        bool known = symbol < 0x20;
        for (std::uint32_t p : present)
            known = known || p == symbol;
        for (std::uint32_t m : missing)
            known = known || m == symbol;
        if (!known)
            missing.push_back(symbol);
    }
    const std::size_t keys = (missing.size() + 1) / 2;
    if (keys > spare.size()) {
        std::fprintf(stderr, "xdesk: %zu keycodes needed, %zu to spare\n", keys, spare.size());
        return 1;
    }
    // One change of the mapping over the keycodes from the first to the last one used, the
    // others in between written back as they were: one round of new grabs for the window manager.
    if (keys > 0) {
        const int low = spare.front() - first;
        const int high = spare[keys - 1] - first;
        std::vector<xcb_keysym_t> rows(present.begin() + low * perKey,
                                       present.begin() + (high + 1) * perKey);
        for (std::size_t k = 0; k < keys; ++k) {
            const std::uint32_t lower = missing[2 * k];
            const std::uint32_t upper = 2 * k + 1 < missing.size() ? missing[2 * k + 1] : lower;
            const std::size_t row = static_cast<std::size_t>(spare[k] - first - low);
            for (std::size_t level = 0; level < static_cast<std::size_t>(perKey); ++level)
                rows[row * static_cast<std::size_t>(perKey) + level] =
                    level % 2 == 0 ? lower : upper;
        }
        xcb_change_keyboard_mapping(connection(), static_cast<std::uint8_t>(high - low + 1),
                                    static_cast<xcb_keycode_t>(first + low),
                                    static_cast<std::uint8_t>(perKey), rows.data());
    }
    xcb_flush(connection());
    std::printf("%zu characters put on %zu keycodes\n", missing.size(), keys);
    return 0;
}

int usage() {
    std::fputs("usage: xdesk windows PID | focus | ping PID WINDOW MS | wmsync MS | keymap TEXT |\n"
               "       close WINDOW | delete WINDOW\n",
               stderr);
    return 64;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc < 2)
        return usage();
    const std::string command = argv[1];
    int screenNumber = 0;
    xcb_connection_t *display = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(display)) {
        std::fputs("xdesk: cannot open the display\n", stderr);
        return 65;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(display));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    useConnection(display, screens.data->root);

    int status = 0;
    const auto window = [&](int at) {
        return static_cast<xcb_window_t>(std::strtoul(argv[at], nullptr, 0));
    };
    if (command == "windows" && argc == 3)
        status = listWindows(static_cast<pid_t>(std::atol(argv[2])));
    else if (command == "keymap" && argc == 3)
        status = addToKeymap(argv[2]);
    else if (command == "wmsync" && argc == 3)
        status = windowManagerDone(std::atoi(argv[2])) ? 0 : 4;
    else if (command == "focus" && argc == 2)
        status = printFocus();
    else if (command == "ping" && argc == 5)
        status = ping(static_cast<pid_t>(std::atol(argv[2])), window(3), std::atoi(argv[4]));
    else if (command == "close" && argc == 3)
        askWindowManager(window(2), "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, 2, 0, 0, 0});
    else if (command == "delete" && argc == 3)
        requestClose(window(2));
    else
        status = usage();
    // A round trip before the connection goes: the X server drops what a client that hangs up
    // right after its last request asked (a close request, a message to the window manager was
    // never delivered).
    std::free(xcb_get_input_focus_reply(display, xcb_get_input_focus(display), nullptr));
    xcb_disconnect(display);
    return status;
}

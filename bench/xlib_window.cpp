// The floor of the peers' row: a plain Xlib window of Form1's size, no toolkit at all. It maps
// its window and ends once the server asks it to draw (the first Expose), as the start-up
// programs end at their first paint.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

int main() {
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("no display\n", stderr);
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 672, 392, 0,
                            BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "xlib_window");
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose) {
            XFillRectangle(display, window, DefaultGC(display, screen), 10, 10, 100, 20);
            XSync(display, False);
            break;
        }
    }
    XCloseDisplay(display);
    return 0;
}

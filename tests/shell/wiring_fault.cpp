// A wiring fault stops the program with a message naming it: run as `wiring_fault factory` (a
// passage to a screen that has no factory) or `wiring_fault asset` (a picture that is not there).
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets.h"
#include "screenwindow.h"
#include "shell.h"

#include <QApplication>

#include <cstring>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const char *fault = argc > 1 ? argv[1] : "";
    if (std::strcmp(fault, "factory") == 0) {
        Shell shell;
        shell.setProgramEnd([] {});
        shell.setFactory(ScreenId::Form1,
                         [](ScreenHost &s) { return new ScreenWindow(s, ScreenId::Form1); });
        shell.start();
        shell.openScreen(ScreenId::Form2);
    } else if (std::strcmp(fault, "unregistered") == 0) {
        Shell shell;
        shell.setFactory(ScreenId::Form1,
                         [](ScreenHost &s) { return new ScreenWindow(s, ScreenId::Form1); });
        shell.requireEveryFactory();
    } else if (std::strcmp(fault, "asset") == 0) {
        assetPicture(QStringLiteral("logo-misspelt"), {10, 10});
    }
    return 0; // no fault was met: the test expects the message, so this fails it
}

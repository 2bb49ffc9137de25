// What a desktop hands a program at start-up, as the program sees it: Qt's style hints, the
// keyboard scheme, the keys that press a button, the icon theme, the effects, the pixel ratio,
// and whether GTK was loaded. For tst_desktophints, which runs it in sessions of its making.
//
//   desktophints game|qt [watch | shoot DIR]
//
// game: the game's own start-up (its platform and theme, then startGame, which shows Form1); qt: a
// plain Qt program, as the game started before it chose a theme. Prints one line of key=value.
// watch: then waits (at most 20 s) for the double-click interval to change and prints again.
// shoot DIR: instead, draws every look of every screen into DIR as PNG files.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "buses.h"
#include "classiclook.h"
#include "desktopsettings.h"
#include "fonts.h"
#include "game.h"
#include "journey.h"
#include "platform.h"
#include "singleinstance.h"
#include "startup.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QKeySequence>
#include <QMetaEnum>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace {

// The keyboard scheme, told by the binding of Replace, which each scheme gives its own key.
QByteArray keyboardScheme() {
    const QList<QKeySequence> replace = QKeySequence::keyBindings(QKeySequence::Replace);
    if (replace.isEmpty())
        return "x11";
    if (replace.first() == QKeySequence(u"Ctrl+H"_s))
        return "gnome";
    if (replace.first() == QKeySequence(u"Ctrl+R"_s))
        return "kde";
    return "other";
}

// Every standard key's bindings, as one digest: the same in two processes when every key is.
QByteArray keysDigest() {
    const QMetaEnum keys = QMetaEnum::fromType<QKeySequence::StandardKey>();
    QByteArray all;
    for (int i = 0; i < keys.keyCount(); ++i) {
        all += keys.key(i);
        for (const QKeySequence &binding :
             QKeySequence::keyBindings(QKeySequence::StandardKey(keys.value(i))))
            all += ' ' + binding.toString().toUtf8();
        all += '\n';
    }
    return QCryptographicHash::hash(all, QCryptographicHash::Sha1).toHex().left(12);
}

// Whether Return presses a focused push button, as it does under the GNOME keyboard theme.
bool returnPressesAButton() {
    QPushButton button(u"x"_s);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    QTest::keyClick(&button, Qt::Key_Return);
    return clicks == 1;
}

bool gtkLoaded() {
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libgtk-3.so");
}

void printHints() {
    const QStyleHints *hints = QGuiApplication::styleHints();
    std::printf("doubleclick=%d drag=%d flash=%d wheel=%d scheme=%s keys=%s returnpress=%d "
                "icons=%s effects=%d ratio=%g gtk=%d\n",
                hints->mouseDoubleClickInterval(), hints->startDragDistance(),
                hints->cursorFlashTime(), hints->wheelScrollLines(), keyboardScheme().constData(),
                keysDigest().constData(), int(returnPressesAButton()),
                qPrintable(QIcon::themeName().isEmpty() ? u"-"_s : QIcon::themeName()),
                int(QApplication::isEffectEnabled(Qt::UI_General)),
                QGuiApplication::primaryScreen()->devicePixelRatio(), int(gtkLoaded()));
    std::fflush(stdout);
}

// Every look of every screen, as tests/screenshots/shoot --all draws them.
int shoot(const QString &folder) {
    if (!QDir().mkpath(folder))
        return 1;
    int failures = 0;
    for (const LookInfo &info : allLooks()) {
        TestGame game;
        Journey journey(game);
        if (!journey.reach(info.look)) {
            std::fprintf(stderr, "%s: %s\n", info.name, qPrintable(journey.error()));
            ++failures;
            continue;
        }
        const QPixmap picture = game.screen(info.screen)->grab();
        journey.letGo();
        if (!picture.save(QDir(folder).filePath(QString::fromLatin1(info.name) + u".png"_s)))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc < 2 || (std::strcmp(argv[1], "game") != 0 && std::strcmp(argv[1], "qt") != 0)) {
        std::fprintf(stderr, "usage: desktophints game|qt [watch | shoot DIR]\n");
        return 2;
    }
    const bool asTheGame = std::strcmp(argv[1], "game") == 0;
    const bool watch = argc == 3 && std::strcmp(argv[2], "watch") == 0;
    const bool shooting = argc == 4 && std::strcmp(argv[2], "shoot") == 0;
    int qtArgc = 1;
    if (asTheGame) { // the steps of the game's main(), in its order
        preferX11Platform();
        buses::settleSessionBusAddress();
        standInForDesktopTheme();
    }
    QApplication app(qtArgc, argv);
    if (shooting) {
        // The look's own steps of startGame, in its order, without its screens.
        installClassicLook();
        if (asTheGame)
            followDesktopSettings();
        installGameFonts();
        return shoot(QString::fromLocal8Bit(argv[3]));
    }
    SingleInstance instance;
    Game game;
    if (asTheGame && !startGame(app, instance, game))
        return 1;
    printHints();
    if (!watch)
        return 0;
    // Qt's GTK theme hands the new interval on without a signal: asked every 50 ms. Once it has
    // changed, half a second more for the rest of the change (GTK tells Qt of a new icon theme
    // through the event loop).
    const int before = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [before, &poll] {
        if (QGuiApplication::styleHints()->mouseDoubleClickInterval() == before)
            return;
        poll.stop();
        QTimer::singleShot(500, [] { QCoreApplication::exit(0); });
    });
    poll.start(50);
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(3); });
    const int status = QApplication::exec();
    printHints();
    return status;
}

// Start-up: the game opens on the boss's desk and runs until a screen ends it.
#include "assets.h"
#include "fonts.h"
#include "game.h"
#include "screenwindow.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    // The game takes no command line: only the program's own name reaches Qt.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false); // the shell decides when the game ends
    QGuiApplication::setDesktopFileName(QStringLiteral("pultokrat"));
    installGameFonts();
    QApplication::setWindowIcon(screenIcon(WindowIcon::Program));

    Game game;
    game.start();
    return QApplication::exec();
}

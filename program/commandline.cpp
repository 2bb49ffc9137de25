// The texts of --help and --version, and which of them the arguments ask for.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

// Sorts the arguments into one of three requests and supplies the texts for two of them, with
// nothing here printing or exiting: that is left to the caller.
CommandLineRequest commandLineRequest(const std::vector<std::string> &arguments) {
    for (const std::string &argument : arguments) {
        // Whole strings are compared, case included, so "-H" or "--help=all" matches nothing;
        // {"x", "--version", "-h"} gives Version, as the loop returns before it reaches "-h".
        if (argument == "--help" || argument == "-h")
            return CommandLineRequest::Help;
        if (argument == "--version")
            return CommandLineRequest::Version;
    }
    // An empty list ends here too.
    return CommandLineRequest::Play;
}

std::string usageText() {
    // The Russian and English halves list the same options: change both together with
    // commandLineRequest.
    return "Использование: pultokrat [-h | --help | --version]\n"
           "Сатирическая игра о судьбе телеканала. Без параметров открывает стол начальника.\n"
           "  -h, --help  показать эту справку и выйти\n"
           "  --version   показать версию и выйти\n"
           "Другие параметры игра не принимает и не замечает.\n"
           "Как играть: man pultokrat, раздел HOW TO PLAY\n"
           "(в папке с исходниками игры: man -l packaging/pultokrat.6).\n"
           "\n"
           "Usage: pultokrat [-h | --help | --version]\n"
           "A satirical desk game about a television channel, in Russian.\n"
           "  -h, --help  show this help and exit\n"
           "  --version   show the version and exit\n"
           "Any other argument is ignored.\n"
           "How to play: man pultokrat, section HOW TO PLAY\n"
           "(in the game's source folder: man -l packaging/pultokrat.6).\n";
}

std::string versionText() {
    // The macro must expand to a string literal, since it is joined to its neighbours at compile
    // time.
    return "pultokrat " PULTOKRAT_VERSION "\n";
}

// The command line: no options beyond -h or --help, and --version; any other argument is ignored.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

enum class CommandLineRequest { Play, Help, Version };

// The first of --help, -h and --version decides; every other argument is ignored.
CommandLineRequest commandLineRequest(const std::vector<std::string> &arguments);

// What --help and --version print, each ending in a newline.
std::string usageText();
std::string versionText();

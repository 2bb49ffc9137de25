// Reads /proc/self: status for the peak and the resident size, smaps_rollup for private memory.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "procstats.h"

#include <sys/resource.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

// The number in kB after "Name:" in a /proc file of "Name:   1234 kB" lines.
long fieldKiB(const char *path, const char *name) {
    std::ifstream file(path);
    std::string line;
    const std::size_t length = std::strlen(name);
    while (std::getline(file, line)) {
        if (line.compare(0, length, name) == 0 && line.size() > length && line[length] == ':')
            return std::stol(line.substr(length + 1));
    }
    return -1;
}

} // namespace

MemoryFigures readMemory() {
    MemoryFigures figures;
    figures.peakKiB = fieldKiB("/proc/self/status", "VmHWM");
    figures.residentKiB = fieldKiB("/proc/self/status", "VmRSS");
    figures.privateKiB = fieldKiB("/proc/self/smaps_rollup", "Private_Clean") +
                         fieldKiB("/proc/self/smaps_rollup", "Private_Dirty");
    figures.privateDirtyKiB = fieldKiB("/proc/self/smaps_rollup", "Private_Dirty");
    figures.anonymousKiB = fieldKiB("/proc/self/smaps_rollup", "Anonymous");
    return figures;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void printMemory(std::FILE *out, const MemoryFigures &figures) {
    std::fprintf(out,
                 "peak_kib=%ld resident_kib=%ld private_kib=%ld private_dirty_kib=%ld "
                 "anonymous_kib=%ld\n",
                 figures.peakKiB, figures.residentKiB, figures.privateKiB, figures.privateDirtyKiB,
                 figures.anonymousKiB);
}

// What the kernel reports about this process: peak, resident and private memory, CPU time.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>

struct MemoryFigures {
    long peakKiB = 0;         // VmHWM: the most the process ever had resident
    long residentKiB = 0;     // VmRSS now
    long privateKiB = 0;      // Private_Clean + Private_Dirty: pages no other process maps now
    long privateDirtyKiB = 0; // Private_Dirty: pages this process wrote (heap, stacks, data)
    long anonymousKiB = 0;    // Anonymous: heap, stacks and other memory backed by no file
};

MemoryFigures readMemory();

// User plus system time of the whole process so far, in seconds.
double cpuSeconds();

// One line of "key=value" pairs that run-benchmarks.sh reads back.
void printMemory(std::FILE *out, const MemoryFigures &figures);

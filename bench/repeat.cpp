// Runs programs over and over and reports the median and spread of their wall time and of every
// "key=number" figure they print.
//
//   repeat RUNS "LABEL=PROGRAM [ARGUMENT ...]" ...
//   repeat --parallel RUNS "LABEL=PROGRAM [ARGUMENT ...]" ...
//
// In turns (the default), the programs run one after another, interleaved, each once more before
// the counted runs to warm the caches: a busy machine's ups and downs then fall on every program
// alike, so that ratios between them are fair. With --parallel, the RUNS runs of every program
// all start at once (for long runs that mostly wait, such as timers); their wall time then
// means little. Each run inherits this process's environment. Output: one line per label and
// figure: "LABEL FIGURE median min max q1 q3".
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Program {
    std::string label;
    std::vector<std::string> command;                   // the program and its arguments
    std::map<std::string, std::vector<double>> figures; // wall_ms and what the program printed
};

struct Run {
    pid_t child = -1;
    int outputFd = -1;
    std::chrono::steady_clock::time_point start;
};

// Starts the program with its standard output going into a pipe.
bool startRun(const std::vector<std::string> &command, Run &run) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    std::vector<char *> argv;
    for (const std::string &word : command)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    run.start = std::chrono::steady_clock::now();
    run.child = fork();
    if (run.child < 0)
        return false;
    if (run.child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    run.outputFd = pipeFds[0];
    return true;
}

// Reads the run's output to its end and waits for it; false unless it exited with status 0.
bool finishRun(Run &run, std::string &output, double &wallMs) {
    output.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(run.outputFd, buffer, sizeof buffer);
        if (got > 0)
            output.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    close(run.outputFd);
    int status = 0;
    while (waitpid(run.child, &status, 0) < 0 && errno == EINTR) {
    }
    wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - run.start)
                 .count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runOnce(const std::vector<std::string> &command, std::string &output, double &wallMs) {
    Run run;
    return startRun(command, run) && finishRun(run, output, wallMs);
}

std::vector<std::string> splitWords(const std::string &text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word)
        words.push_back(word);
    return words;
}

void collect(Program &program, const std::string &output, double wallMs) {
    program.figures["wall_ms"].push_back(wallMs);
    std::istringstream words(output);
    std::string word;
    while (words >> word) {
        const auto equals = word.find('=');
        if (equals == std::string::npos || equals == 0)
            continue;
        char *end = nullptr;
        const double value = std::strtod(word.c_str() + equals + 1, &end);
        if (end != nullptr && *end == '\0')
            program.figures[word.substr(0, equals)].push_back(value);
    }
}

// The value at fraction p of the sorted values, interpolated between neighbours.
double quantile(const std::vector<double> &sorted, double p) {
    const double position = p * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double fraction = position - static_cast<double>(below);
    return sorted[below] + (sorted[above] - sorted[below]) * fraction;
}

} // namespace

int main(int argc, char *argv[]) {
    int first = 1;
    const bool parallel = argc > 1 && std::string(argv[1]) == "--parallel";
    if (parallel)
        ++first;
    if (argc < first + 2) {
        std::fprintf(stderr, "usage: %s [--parallel] RUNS \"LABEL=PROGRAM [ARGUMENT ...]\" ...\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[first]);
    std::vector<Program> programs;
    for (int i = first + 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto equals = argument.find('=');
        if (equals == std::string::npos) {
            std::fprintf(stderr, "not LABEL=PROGRAM: %s\n", argv[i]);
            return 2;
        }
        programs.push_back(
            {argument.substr(0, equals), splitWords(argument.substr(equals + 1)), {}});
        if (programs.back().command.empty()) {
            std::fprintf(stderr, "no program for %s\n", programs.back().label.c_str());
            return 2;
        }
    }

    std::string output;
    double wallMs = 0;
    const auto failed = [](const Program &program) {
        std::fprintf(stderr, "%s failed\n", program.command.front().c_str());
        return 1;
    };
    if (parallel) {
        std::vector<std::pair<Program *, Run>> started;
        for (Program &program : programs) {
            for (int run = 0; run < runs; ++run) {
                started.emplace_back(&program, Run{});
                if (!startRun(program.command, started.back().second))
                    return failed(program);
            }
        }
        for (auto &[program, run] : started) {
            if (!finishRun(run, output, wallMs))
                return failed(*program);
            collect(*program, output, wallMs);
        }
    } else {
        for (Program &program : programs) {
            if (!runOnce(program.command, output, wallMs))
                return failed(program);
        }
        for (int run = 0; run < runs; ++run) {
            for (Program &program : programs) {
                if (!runOnce(program.command, output, wallMs))
                    return failed(program);
                collect(program, output, wallMs);
            }
        }
    }

    for (Program &program : programs) {
        for (auto &[name, values] : program.figures) {
            std::sort(values.begin(), values.end());
            std::printf("%s %s %.3f %.3f %.3f %.3f %.3f\n", program.label.c_str(), name.c_str(),
                        quantile(values, 0.5), values.front(), values.back(),
                        quantile(values, 0.25), quantile(values, 0.75));
        }
    }
    return 0;
}

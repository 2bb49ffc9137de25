// Runs programs over and over and reports the median and spread of their wall time and of every
// "key=number" figure they print.
//
//   repeat RUNS "LABEL=PROGRAM [ARGUMENT ...]" ...
//   repeat --parallel RUNS "LABEL=PROGRAM [ARGUMENT ...]" ...
//   repeat --until-mapped RUNS "LABEL=PROGRAM [ARGUMENT ...]" ...
//
// In turns (the default), the programs run one after another, interleaved, each once more before
// the counted runs to warm the caches: a busy machine's ups and downs then fall on every program
// alike, so that ratios between them are fair. With --parallel, the RUNS runs of every program
// all start at once (for long runs that mostly wait, such as timers); their wall time then
// means little. With --until-mapped (in turns, on the X server of $DISPLAY), each run also gives
// map_ms, the time from the start to the mapping of the first new top-level window (with a window
// manager, its frame); a program still running 200 ms after that is ended with SIGTERM, so that
// programs that never end by themselves (other games) can be measured beside ours. Each run
// inherits this process's environment. Output: one line per label and
// figure: "LABEL FIGURE median min max q1 q3". A program that prints painted_at_ns (its steady
// clock when its first paint is on the screen) also gets paint_ms, the time from the start to then,
// as wall_ms is to its end.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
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

// The program's "painted_at_ns=T" becomes "paint_ms=", counted from the start of the run.
void addPaintTime(std::string &output, std::chrono::steady_clock::time_point start) {
    const std::string key = "painted_at_ns=";
    const std::size_t at = output.find(key);
    if (at == std::string::npos)
        return;
    const double paintedNs = std::strtod(output.c_str() + at + key.size(), nullptr);
    const double startNs =
        std::chrono::duration<double, std::nano>(start.time_since_epoch()).count();
    output.erase(at, output.find(' ', at) - at);
    output += " paint_ms=" + std::to_string((paintedNs - startNs) / 1e6);
}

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

// Reads the run's output to its end and closes the pipe.
std::string readOutput(Run &run) {
    std::string output;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(run.outputFd, buffer, sizeof buffer);
        if (got > 0)
            output.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    close(run.outputFd);
    return output;
}

// Reads the run's output to its end and waits for it; false unless it exited with status 0.
bool finishRun(Run &run, std::string &output, double &wallMs) {
    output = readOutput(run);
    int status = 0;
    while (waitpid(run.child, &status, 0) < 0 && errno == EINTR) {
    }
    wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - run.start)
                 .count();
    addPaintTime(output, run.start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runOnce(const std::vector<std::string> &command, std::string &output, double &wallMs) {
    Run run;
    return startRun(command, run) && finishRun(run, output, wallMs);
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// A run that also waits for the first top-level window to be mapped: map_ms joins its output.
// The root window's substructure events are selected before the program starts; a program that
// has not ended 200 ms after its window was mapped is asked to end.
bool runUntilMapped(Display *display, const std::vector<std::string> &command, std::string &output,
                    double &wallMs) {
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True); // nothing mapped before the start counts
    Run run;
    if (!startRun(command, run))
        return false;
    double mapMs = -1;
    bool ended = false;
    int status = 0;
    const int connection = ConnectionNumber(display);
    while (!ended) {
        if (waitpid(run.child, &status, WNOHANG) == run.child)
            ended = true;
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect && mapMs < 0)
                mapMs = msSince(run.start);
        }
        if (ended)
            break;
        if (mapMs >= 0 && msSince(run.start) > mapMs + 200) {
            kill(run.child, SIGTERM);
            while (waitpid(run.child, &status, 0) < 0 && errno == EINTR) {
            }
            status = 0; // ended on request
            break;
        }
        if (msSince(run.start) > 20000) {
            kill(run.child, SIGKILL);
            waitpid(run.child, &status, 0);
            std::fprintf(stderr, "%s mapped no window in 20 s\n", command.front().c_str());
            return false;
        }
        pollfd wait{connection, POLLIN, 0};
        poll(&wait, 1, 1); // wakes at once for an event; the child's end is seen within 1 ms
    }
    wallMs = msSince(run.start);
    output = readOutput(run);
    XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    if (mapMs < 0) {
        std::fprintf(stderr, "%s mapped no window\n", command.front().c_str());
        return false;
    }
    addPaintTime(output, run.start);
    output += " map_ms=" + std::to_string(mapMs);
    return WIFEXITED(status) ? WEXITSTATUS(status) == 0 : WIFSIGNALED(status) == 0;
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
    const bool untilMapped = argc > 1 && std::string(argv[1]) == "--until-mapped";
    if (parallel || untilMapped)
        ++first;
    if (argc < first + 2) {
        std::fprintf(stderr,
                     "usage: %s [--parallel | --until-mapped] RUNS \"LABEL=PROGRAM [ARGUMENT "
                     "...]\" ...\n",
                     argv[0]);
        return 2;
    }
    Display *display = nullptr;
    if (untilMapped && (display = XOpenDisplay(nullptr)) == nullptr) {
        std::fprintf(stderr, "--until-mapped: no X display\n");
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
        const auto once = [display](const Program &program, std::string &out, double &ms) {
            return display != nullptr ? runUntilMapped(display, program.command, out, ms)
                                      : runOnce(program.command, out, ms);
        };
        for (Program &program : programs) {
            if (!once(program, output, wallMs))
                return failed(program);
        }
        for (int run = 0; run < runs; ++run) {
            for (Program &program : programs) {
                if (!once(program, output, wallMs))
                    return failed(program);
                collect(program, output, wallMs);
            }
        }
    }
    if (display != nullptr)
        XCloseDisplay(display);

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

// Runs programs over and over and reports the median and spread of their wall time and of every
// "key=number" figure they print.
//
//   repeat RUNS "LABEL=[VAR=VALUE ...] PROGRAM [ARGUMENT ...]" ...
//   repeat --parallel RUNS "LABEL=[VAR=VALUE ...] PROGRAM [ARGUMENT ...]" ...
//   repeat --until-mapped RUNS "LABEL=[VAR=VALUE ...] PROGRAM [ARGUMENT ...]" ...
//
// In turns (the default), the programs run one after another, interleaved, each once more before
// the counted runs to warm the caches: a busy machine's ups and downs then fall on every program
// alike, so that ratios between them are fair. With --parallel, the RUNS runs of every program
// all start at once (for long runs that mostly wait, such as timers); their wall time then
// means little. With --until-mapped (in turns, on the X server of $DISPLAY), each run also gives
// map_ms, the time from the start to the mapping of the first new top-level window (with a window
// manager, its frame); a program still running 200 ms after that is ended with SIGTERM, so that
// programs that never end by themselves (other games) can be measured beside ours. Each run
// inherits this process's environment, with the variables set before its program, as env(1) sets
// them; a run that sets DISPLAY is watched on that X server (programs in different sessions, each
// on its own X server, can so take their turns in the same rounds). Output: one line per label and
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
    std::vector<std::string> environment;               // VAR=VALUE, set for each run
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
bool startRun(const Program &program, Run &run) {
    const std::vector<std::string> &command = program.command;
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
        for (const std::string &assignment : program.environment)
            putenv(const_cast<char *>(assignment.c_str()));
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

bool runOnce(const Program &program, std::string &output, double &wallMs) {
    Run run;
    return startRun(program, run) && finishRun(run, output, wallMs);
}

// The X servers the runs are watched on, each opened at its first run: $DISPLAY's, and those
// that runs name in their DISPLAY.
class Displays {
public:
    ~Displays() {
        for (auto &[name, display] : m_open)
            XCloseDisplay(display);
    }
    // The X server a run of the program goes to; none where it cannot be opened.
    Display *of(const Program &program) {
        std::string name;
        if (const char *inherited = std::getenv("DISPLAY"))
            name = inherited;
        for (const std::string &assignment : program.environment)
            if (assignment.rfind("DISPLAY=", 0) == 0)
                name = assignment.substr(8);
        const auto found = m_open.find(name);
        if (found != m_open.end())
            return found->second;
        Display *display = XOpenDisplay(name.c_str());
        if (display != nullptr)
            m_open[name] = display;
        return display;
    }

private:
    std::map<std::string, Display *> m_open;
};

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// A run that also waits for the first top-level window to be mapped: map_ms joins its output.
// The root window's substructure events are selected before the program starts; a program that
// has not ended 200 ms after its window was mapped is asked to end.
bool runUntilMapped(Display *display, const Program &program, std::string &output, double &wallMs) {
    const std::vector<std::string> &command = program.command;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True); // nothing mapped before the start counts
    Run run;
    if (!startRun(program, run))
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
    const int runs = std::atoi(argv[first]);
    std::vector<Program> programs;
    for (int i = first + 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto equals = argument.find('=');
        if (equals == std::string::npos) {
            std::fprintf(stderr, "not LABEL=PROGRAM: %s\n", argv[i]);
            return 2;
        }
        Program program{
            argument.substr(0, equals), {}, splitWords(argument.substr(equals + 1)), {}};
        // The words before the program that set a variable.
        auto &words = program.command;
        const auto assignment = [](const std::string &word) {
            const auto at = word.find('=');
            return at != std::string::npos && at > 0 && word.find('/') > at;
        };
        const auto programAt = std::find_if_not(words.begin(), words.end(), assignment);
        program.environment.assign(words.begin(), programAt);
        words.erase(words.begin(), programAt);
        programs.push_back(std::move(program));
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
                if (!startRun(program, started.back().second))
                    return failed(program);
            }
        }
        for (auto &[program, run] : started) {
            if (!finishRun(run, output, wallMs))
                return failed(*program);
            collect(*program, output, wallMs);
        }
    } else {
        Displays displays;
        const auto once = [&](const Program &program, std::string &out, double &ms) {
            if (!untilMapped)
                return runOnce(program, out, ms);
            Display *display = displays.of(program);
            if (display == nullptr) {
                std::fprintf(stderr, "--until-mapped: no X display for %s\n",
                             program.label.c_str());
                return false;
            }
            return runUntilMapped(display, program, out, ms);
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

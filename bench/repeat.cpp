// Runs programs over and over, interleaved, and reports the median and spread of their wall time
// and of every "key=number" figure they print. Interleaving keeps a busy machine's ups and downs
// from falling on one program only, so that ratios between them are fair.
//
//   repeat RUNS LABEL=PROGRAM [LABEL=PROGRAM ...]
//
// Each program runs once more before the timed runs (warm caches), with the environment of this
// process. Output: one line per label and figure: "LABEL FIGURE median min max q1 q3".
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
    std::string path;
    std::map<std::string, std::vector<double>> figures; // wall_ms and what the program printed
};

// Runs the program to its end; returns its standard output and the wall time in milliseconds.
bool runOnce(const std::string &path, std::string &output, double &wallMs) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execl(path.c_str(), path.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    output.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got > 0)
            output.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                 .count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS LABEL=PROGRAM [LABEL=PROGRAM ...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto equals = argument.find('=');
        if (equals == std::string::npos) {
            std::fprintf(stderr, "not LABEL=PROGRAM: %s\n", argv[i]);
            return 2;
        }
        programs.push_back({argument.substr(0, equals), argument.substr(equals + 1), {}});
    }

    std::string output;
    double wallMs = 0;
    for (Program &program : programs) {
        if (!runOnce(program.path, output, wallMs)) {
            std::fprintf(stderr, "%s failed\n", program.path.c_str());
            return 1;
        }
    }
    for (int run = 0; run < runs; ++run) {
        for (Program &program : programs) {
            if (!runOnce(program.path, output, wallMs)) {
                std::fprintf(stderr, "%s failed\n", program.path.c_str());
                return 1;
            }
            collect(program, output, wallMs);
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

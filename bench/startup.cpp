// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program and the floor side by side, many times, and prints how
// long each took from process start to its first painted frame, their memory
// once shown, and (where valgrind is installed, and unless
// CIFRATOR_BENCH_SKIP_INSTRUCTIONS is set) the instructions each ran up to
// that frame.
//
//   startup <program> <floor> [runs]
//
// The children are started with posix_spawn and read through a pipe, not
// with QProcess: the time counts from the parent's clock reading just before
// the start, and QProcess does its own setup between that reading and the
// exec (its pipes, notifiers and the channel that reports the start), which
// would count as the child's start-up; posix_spawn goes straight to the exec.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run
{
    double ms = 0;
    std::string output;
};

std::optional<Run> spawnAndRead(const std::vector<std::string> &argv, bool memory, bool mergeStderr)
{
    int pipeFd[2];
    if (pipe(pipeFd) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
    if (mergeStderr)
        posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);

    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, "CIFRATOR_BENCH_", 15) != 0)
            env.emplace_back(*e);
    }
    if (memory)
        env.emplace_back("CIFRATOR_BENCH_MEMORY=1");
    // The child times its phases from this moment, on the same clock
    // (steady_clock is CLOCK_MONOTONIC on Linux).
    const auto start = std::chrono::steady_clock::now();
    env.push_back("CIFRATOR_BENCH_SPAWN_NS="
                  + std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count()));
    std::vector<char *> envp, args;
    for (auto &s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (auto &s : argCopy)
        args.push_back(s.data());
    args.push_back(nullptr);

    pid_t pid;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    if (rc != 0) {
        close(pipeFd[0]);
        return std::nullopt;
    }
    Run run;
    char buffer[4096];
    bool stamped = false;
    for (ssize_t n; (n = read(pipeFd[0], buffer, sizeof buffer)) > 0;) {
        run.output.append(buffer, size_t(n));
        if (!stamped && run.output.find('\n') != std::string::npos && !mergeStderr) {
            run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            stamped = true;
        }
    }
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return run;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double quantile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[size_t(std::lround(q * double(v.size() - 1)))];
}

long field(const std::string &text, const char *name)
{
    const auto at = text.find(name);
    return at == std::string::npos ? -1 : std::atol(text.c_str() + at + std::strlen(name));
}

double decimalField(const std::string &text, const char *name)
{
    const auto at = text.find(name);
    return at == std::string::npos ? -1 : std::atof(text.c_str() + at + std::strlen(name));
}

// Where the time to the first frame went, from the phases the child reports.
struct Phases
{
    std::vector<double> loading, building, showing, painting;

    void add(const std::string &output)
    {
        const double loaded = decimalField(output, "loaded="), built = decimalField(output, "built="),
                     paint = decimalField(output, "paint="), done = decimalField(output, "done=");
        loading.push_back(loaded);
        building.push_back(built - loaded);
        showing.push_back(paint - built);
        painting.push_back(done - paint);
    }
};

long long collected(const std::string &text)
{
    const auto at = text.find("Collected :");
    return at == std::string::npos ? -1 : std::atoll(text.c_str() + at + 11);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <program> <floor> [runs]\n", argv[0]);
        return 2;
    }
    const std::string program = argv[1], floorProgram = argv[2];
    const int runs = argc > 3 ? std::atoi(argv[3]) : 30;

    // Paired runs, alternating which goes first, so drift on the machine
    // touches both alike.
    std::vector<double> programMs, floorMs, ratios;
    Phases programPhases, floorPhases;
    for (int k = 0; k < runs + 2; ++k) {
        const bool programFirst = k % 2 == 0;
        std::optional<Run> a = spawnAndRead({programFirst ? program : floorProgram}, false, false);
        std::optional<Run> b = spawnAndRead({programFirst ? floorProgram : program}, false, false);
        if (!a || !b) {
            std::fprintf(stderr, "a start-up run failed\n");
            return 1;
        }
        if (k < 2)
            continue; // warm the caches
        const double p = programFirst ? a->ms : b->ms, f = programFirst ? b->ms : a->ms;
        programMs.push_back(p);
        floorMs.push_back(f);
        programPhases.add((programFirst ? a : b)->output);
        floorPhases.add((programFirst ? b : a)->output);
        ratios.push_back(p / f);
    }

    std::printf("Start-up to the first painted frame, %d paired runs (ms)\n", runs);
    std::printf("  %-10s %8s %8s %8s %8s\n", "", "median", "p10", "p90", "min");
    for (const auto &[name, v] : {std::pair{"program", &programMs}, {"floor", &floorMs}})
        std::printf("  %-10s %8.2f %8.2f %8.2f %8.2f\n", name, median(*v), quantile(*v, 0.1), quantile(*v, 0.9),
                    *std::min_element(v->begin(), v->end()));
    std::printf("  ratio program/floor: median of pairs %.3f (p10 %.3f, p90 %.3f)\n\n", median(ratios),
                quantile(ratios, 0.1), quantile(ratios, 0.9));

    std::printf("Where the time went (medians, ms)\n");
    std::printf("  %-10s %10s %10s %10s %10s\n", "", "libraries", "window", "to paint", "painting");
    for (const auto &[name, ph] : {std::pair{"program", &programPhases}, {"floor", &floorPhases}})
        std::printf("  %-10s %10.2f %10.2f %10.2f %10.2f\n", name, median(ph->loading), median(ph->building),
                    median(ph->showing), median(ph->painting));
    std::printf("  libraries: process start until main(); window: application object and\n"
                "  window made; to paint: shown until its first paint begins; painting:\n"
                "  until the frame is complete\n\n");

    std::printf("Memory once the window is shown (KiB)\n");
    std::printf("  %-10s %8s %8s\n", "", "RSS", "PSS");
    long rss[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        std::vector<double> r, p;
        for (int k = 0; k < 5; ++k) {
            const auto run = spawnAndRead({i == 0 ? program : floorProgram}, true, false);
            if (!run)
                return 1;
            r.push_back(double(field(run->output, "rss ")));
            p.push_back(double(field(run->output, "pss ")));
        }
        rss[i] = long(median(r));
        std::printf("  %-10s %8ld %8ld\n", i == 0 ? "program" : "floor", rss[i], long(median(p)));
    }
    std::printf("  ratio program/floor (RSS): %.3f\n\n", double(rss[0]) / double(rss[1]));

    if (std::getenv("CIFRATOR_BENCH_SKIP_INSTRUCTIONS")) { // clazy:exclude=raw-environment-function (no Qt in this program)
        return 0;
    } else if (std::system("command -v valgrind >/dev/null 2>&1") == 0) {
        long long ir[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            const auto run = spawnAndRead({"valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                                           i == 0 ? program : floorProgram},
                                          false, true);
            ir[i] = run ? collected(run->output) : -1;
        }
        std::printf("Instructions to the first painted frame (callgrind)\n");
        std::printf("  program %lld\n  floor   %lld\n  ratio program/floor: %.3f\n\n", ir[0], ir[1],
                    double(ir[0]) / double(ir[1]));
    } else {
        std::printf("Instructions: valgrind is not installed\n\n");
    }
    return 0;
}

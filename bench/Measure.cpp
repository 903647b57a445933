// Runs one command several times and prints its medians on one line:
//
//   bench_measure [--reps N] [--warmup N] [--setup CMD] [--log FILE] -- PROGRAM ARGS...
//
// Before each run (warm-up runs included) CMD runs through /bin/sh, untimed. The program's
// standard output is read and dropped, except lines "bench: KEY NUMBER", which a program writes
// to report times it took itself. Prints
//
//   wall_ms=MEDIAN rss_kb=MAX status=WORST KEY=MEDIAN KEY_max=MAX...
//
// wall_ms is the time from the start of the program to its end; rss_kb the largest peak
// resident size of the program and the processes it waited for; status 0 when every run
// exited with 0. Standard error of the program and of CMD goes to FILE (default /dev/null).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run {
    double wallMs = 0;
    long rssKb = 0;
    int status = 0;
    std::map<std::string, double> keys;
};

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: bench_measure [--reps N] [--warmup N] [--setup CMD] [--log FILE] "
                         "-- PROGRAM ARGS...\n");
    std::exit(2);
}

int openLog(const std::string& log) {
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::perror(log.c_str());
        std::exit(1);
    }
    return fd;
}

void runSetup(const std::string& setup, const std::string& log) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = openLog(log);
        dup2(fd, 1);
        dup2(fd, 2);
        execl("/bin/sh", "sh", "-c", setup.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_measure: setup failed: %s\n", setup.c_str());
        std::exit(1);
    }
}

void parseLine(const std::string& line, Run& run) {
    static const std::string prefix = "bench: ";
    if (line.compare(0, prefix.size(), prefix) != 0)
        return;
    const std::size_t space = line.find(' ', prefix.size());
    if (space == std::string::npos)
        return;
    char* end = nullptr;
    const double value = std::strtod(line.c_str() + space + 1, &end);
    if (end != line.c_str() + space + 1)
        run.keys[line.substr(prefix.size(), space - prefix.size())] = value;
}

Run runOnce(char** program, const std::string& log) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    Run run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int logFd = openLog(log);
        const int nullFd = open("/dev/null", O_RDONLY);
        dup2(nullFd, 0);
        dup2(pipeFds[1], 1);
        dup2(logFd, 2);
        execvp(program[0], program);
        std::fprintf(stderr, "bench_measure: cannot run %s\n", program[0]);
        _exit(127);
    }
    close(pipeFds[1]);
    std::string pending;
    char buffer[1 << 16];
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t from = 0;
        for (std::size_t eol; (eol = pending.find('\n', from)) != std::string::npos; from = eol + 1)
            parseLine(pending.substr(from, eol - from), run);
        pending.erase(0, from);
    }
    close(pipeFds[0]);
    parseLine(pending, run);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.rssKb = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    int reps = 5;
    int warmup = 1;
    std::string setup;
    std::string log = "/dev/null";
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--")
            break;
        if (i + 1 >= argc)
            usage();
        if (arg == "--reps")
            reps = std::atoi(argv[++i]);
        else if (arg == "--warmup")
            warmup = std::atoi(argv[++i]);
        else if (arg == "--setup")
            setup = argv[++i];
        else if (arg == "--log")
            log = argv[++i];
        else
            usage();
    }
    if (i + 1 >= argc || reps < 1 || warmup < 0)
        usage();
    char** program = argv + i + 1;

    std::vector<Run> runs;
    for (int n = 0; n < warmup + reps; ++n) {
        if (!setup.empty())
            runSetup(setup, log);
        Run run = runOnce(program, log);
        if (n >= warmup)
            runs.push_back(std::move(run));
    }

    std::vector<double> walls;
    long rss = 0;
    int worst = 0;
    std::map<std::string, std::vector<double>> keys;
    for (const Run& run : runs) {
        walls.push_back(run.wallMs);
        rss = std::max(rss, run.rssKb);
        worst = std::max(worst, run.status);
        for (const auto& [key, value] : run.keys)
            keys[key].push_back(value);
    }
    std::printf("wall_ms=%.3f rss_kb=%ld status=%d", median(walls), rss, worst);
    for (const auto& [key, values] : keys)
        std::printf(" %s=%.3f %s_max=%.3f", key.c_str(), median(values), key.c_str(),
                    *std::max_element(values.begin(), values.end()));
    std::printf("\n");
    return 0;
}

#include "cli/CliProcess.h"

#include "platform/FileTestTools.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace cli_test {

namespace {

std::string ReadAll(int fd) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        else if (got < 0 && errno == EINTR)
            continue;
        else
            return text; // end, or EIO on a terminal whose other side is closed
    }
}

std::vector<std::string> ChildEnvironment(const TProcessOptions& options) {
    std::vector<std::string> env;
    for (char** item = environ; *item != nullptr; ++item) {
        const std::string entry = *item;
        if (!entry.starts_with("MORWICK_HOME="))
            env.push_back(entry);
    }
    if (!options.ProgramHome.empty())
        env.push_back("MORWICK_HOME=" + options.ProgramHome);
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

TProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                          const TProcessOptions& options) {
    // Output goes to files, so the child never waits for a full pipe while we wait for it.
    TTempFolder scratch;
    const std::string inPath = scratch / "in", outPath = scratch / "out", errPath = scratch / "err";
    testing_support::WriteFile(inPath, options.Input);

    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = ChildEnvironment(options);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envPointers = Pointers(env);

    int master = -1, slave = -1;
    if (options.ErrOnTerminal && openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        ADD_FAILURE() << "openpty failed";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(inPath.c_str(), O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = options.ErrOnTerminal
                            ? slave
                            : open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        if (master >= 0)
            close(master);
        if (!options.WorkingDir.empty() && chdir(options.WorkingDir.c_str()) != 0)
            _exit(127);
        if (program.find('/') == std::string::npos)
            execvpe(program.c_str(), argvPointers.data(), envPointers.data());
        else
            execve(program.c_str(), argvPointers.data(), envPointers.data());
        _exit(127);
    }
    TProcessResult result;
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return result;
    }
    int status = 0;
    if (options.ErrOnTerminal) {
        close(slave);
        // Read while the child runs: a terminal holds little.
        for (;;) {
            pollfd watch{master, POLLIN, 0};
            if (poll(&watch, 1, 50) > 0) {
                char buffer[4096];
                const ssize_t got = read(master, buffer, sizeof buffer);
                if (got > 0) {
                    result.Err.append(buffer, static_cast<std::size_t>(got));
                    if (options.WhileRunning)
                        options.WhileRunning(child, result.Err);
                    continue;
                }
            }
            if (waitpid(child, &status, WNOHANG) == child)
                break;
        }
        result.Err += ReadAll(master);
        close(master);
    } else {
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        result.Err = testing_support::ReadFile(errPath);
    }
    result.Out = testing_support::ReadFile(outPath);
    if (WIFEXITED(status))
        result.ExitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.Signal = WTERMSIG(status);
    return result;
}

bool TerminalAvailable() {
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return false;
    close(master);
    close(slave);
    return true;
}

TProcessResult RunCli(const std::vector<std::string>& args, const TProcessOptions& options) {
    return RunProgram(MORWICK_CLI_PATH, args, options);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string UnescapePlain(const std::string& field) {
    std::string bytes;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            bytes += field[i];
            continue;
        }
        const char kind = field[++i];
        if (kind == 't')
            bytes += '\t';
        else if (kind == 'n')
            bytes += '\n';
        else if (kind == 'r')
            bytes += '\r';
        else if (kind == 'x' && i + 2 < field.size()) {
            bytes += static_cast<char>(std::stoi(field.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else
            bytes += kind;
    }
    return bytes;
}

std::vector<TRecord> ParseRecords(const std::string& out) {
    std::vector<TRecord> records;
    for (const std::string& line : Lines(out)) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        if (fields.size() != 6) {
            ADD_FAILURE() << "not six fields: " << line;
            continue;
        }
        records.push_back({UnescapePlain(fields[0]), UnescapePlain(fields[1]),
                           UnescapePlain(fields[2]), fields[3], UnescapePlain(fields[4]),
                           fields[5]});
    }
    return records;
}

std::map<std::string, TRecord> RecordsByOriginal(const std::string& out) {
    std::map<std::string, TRecord> byOriginal;
    for (TRecord& record : ParseRecords(out))
        byOriginal[record.Original] = std::move(record);
    return byOriginal;
}

} // namespace cli_test

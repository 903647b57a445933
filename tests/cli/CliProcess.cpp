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

std::string readAll(int fd) {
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

std::vector<std::string> childEnvironment(const ProcessOptions& options) {
    std::vector<std::string> env;
    for (char** item = environ; *item != nullptr; ++item) {
        const std::string entry = *item;
        if (!entry.starts_with("MORWICK_HOME=") &&
            !(entry.starts_with("MORWICK_STATE_HOME=") && !options.stateHome.empty()))
            env.push_back(entry);
    }
    if (!options.programHome.empty())
        env.push_back("MORWICK_HOME=" + options.programHome);
    if (!options.stateHome.empty())
        env.push_back("MORWICK_STATE_HOME=" + options.stateHome);
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& words) {
    std::vector<char*> thePointers;
    for (std::string& word : words)
        thePointers.push_back(word.data());
    thePointers.push_back(nullptr);
    return thePointers;
}

} // namespace

ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options) {
    // Output goes to files, so the child never waits for a full pipe while we wait for it.
    TempFolder scratch;
    const std::string inPath = scratch / "in", outPath = scratch / "out", errPath = scratch / "err";
    testing_support::writeFile(inPath, options.input);

    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = childEnvironment(options);
    std::vector<char*> argvPointers = pointers(argv);
    std::vector<char*> envPointers = pointers(env);

    int master = -1, slave = -1;
    if (options.errOnTerminal && openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        ADD_FAILURE() << "openpty failed";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(inPath.c_str(), O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = options.errOnTerminal
                            ? slave
                            : open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        if (master >= 0)
            close(master);
        if (!options.workingDir.empty() && chdir(options.workingDir.c_str()) != 0)
            _exit(127);
        if (program.find('/') == std::string::npos)
            execvpe(program.c_str(), argvPointers.data(), envPointers.data());
        else
            execve(program.c_str(), argvPointers.data(), envPointers.data());
        _exit(127);
    }
    ProcessResult result;
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return result;
    }
    int status = 0;
    if (options.errOnTerminal) {
        close(slave);
        // Read while the child runs: a terminal holds little.
        for (;;) {
            pollfd watch{master, POLLIN, 0};
            if (poll(&watch, 1, 50) > 0) {
                char buffer[4096];
                const ssize_t got = read(master, buffer, sizeof buffer);
                if (got > 0) {
                    result.err.append(buffer, static_cast<std::size_t>(got));
                    if (options.whileRunning)
                        options.whileRunning(child, result.err);
                    continue;
                }
            }
            if (waitpid(child, &status, WNOHANG) == child)
                break;
        }
        result.err += readAll(master);
        close(master);
    } else {
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        result.err = testing_support::readFile(errPath);
    }
    result.out = testing_support::readFile(outPath);
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}

bool terminalAvailable() {
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return false;
    close(master);
    close(slave);
    return true;
}

ProcessResult runCli(const std::vector<std::string>& args, const ProcessOptions& options) {
    return runProgram(MORWICK_CLI_PATH, args, options);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> theLines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        theLines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return theLines;
}

std::string unescapePlain(const std::string& field) {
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

std::vector<Record> parseRecords(const std::string& out) {
    std::vector<Record> records;
    for (const std::string& line : lines(out)) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        if (fields.size() != 7) {
            ADD_FAILURE() << "not seven fields: " << line;
            continue;
        }
        records.push_back({unescapePlain(fields[0]), unescapePlain(fields[1]),
                           unescapePlain(fields[2]), fields[3], unescapePlain(fields[4]), fields[5],
                           unescapePlain(fields[6])});
    }
    return records;
}

std::map<std::string, Record> recordsByOriginal(const std::string& out) {
    std::map<std::string, Record> byOriginal;
    for (Record& record : parseRecords(out))
        byOriginal[record.original] = std::move(record);
    return byOriginal;
}

} // namespace cli_test

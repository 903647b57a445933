#pragma once

// Runs the built morwick-cli (or another program) in a child process and collects what it
// wrote and how it ended.

#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace cli_test {

struct ProcessResult {
    std::string out;
    std::string err;
    int exitCode = -1; // -1 when ended by a signal
    int signal = 0;
};

struct ProcessOptions {
    std::string input;       // standard input
    std::string workingDir;  // empty: the test's own
    std::string programHome; // MORWICK_HOME of the child; empty: unset
    // MORWICK_STATE_HOME of the child (where its journal goes); empty: the test's own.
    std::string stateHome;
    // Standard error on a pseudo-terminal, so that it is a terminal to the child.
    bool errOnTerminal = false;
    // With errOnTerminal: called whenever more of standard error has arrived, while the child
    // may still run, with what arrived so far.
    std::function<void(pid_t child, const std::string& errSoFar)> whileRunning;
};

// program is looked up on PATH when it holds no "/".
ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options = {});

// A pseudo-terminal can be opened here (a container may have none).
bool terminalAvailable();

ProcessResult runCli(const std::vector<std::string>& args, const ProcessOptions& options = {});

// The lines of text, without their line feeds.
std::vector<std::string> lines(const std::string& text);

// One entry of the tab-separated output, its texts unescaped back into bytes.
struct Record {
    std::string folder, original, name, size, report, state, before;
};
// The records of the plain output; a line that is not seven fields fails the test.
std::vector<Record> parseRecords(const std::string& out);
// By original name.
std::map<std::string, Record> recordsByOriginal(const std::string& out);

// Undoes the plain output's escapes: \\ \t \n \r \xHH.
std::string unescapePlain(const std::string& field);

} // namespace cli_test

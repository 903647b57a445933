#pragma once

// Runs the built morwick-cli (or another program) in a child process and collects what it
// wrote and how it ended.

#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace cli_test {

struct TProcessResult {
    std::string Out;
    std::string Err;
    int ExitCode = -1; // -1 when ended by a signal
    int Signal = 0;
};

struct TProcessOptions {
    std::string Input;       // standard input
    std::string WorkingDir;  // empty: the test's own
    std::string ProgramHome; // MORWICK_HOME of the child; empty: unset
    // Standard error on a pseudo-terminal, so that it is a terminal to the child.
    bool ErrOnTerminal = false;
    // With ErrOnTerminal: called whenever more of standard error has arrived, while the child
    // may still run, with what arrived so far.
    std::function<void(pid_t child, const std::string& errSoFar)> WhileRunning;
};

// program is looked up on PATH when it holds no "/".
TProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                          const TProcessOptions& options = {});

// A pseudo-terminal can be opened here (a container may have none).
bool TerminalAvailable();

TProcessResult RunCli(const std::vector<std::string>& args, const TProcessOptions& options = {});

// The lines of text, without their line feeds.
std::vector<std::string> Lines(const std::string& text);

// One entry of the tab-separated output, its texts unescaped back into bytes.
struct TRecord {
    std::string Folder, Original, Name, Size, Report, State;
};
// The records of the plain output; a line that is not six fields fails the test.
std::vector<TRecord> ParseRecords(const std::string& out);
// By original name.
std::map<std::string, TRecord> RecordsByOriginal(const std::string& out);

// Undoes the plain output's escapes: \\ \t \n \r \xHH.
std::string UnescapePlain(const std::string& field);

} // namespace cli_test

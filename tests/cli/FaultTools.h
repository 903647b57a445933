#pragma once

// Real faults for a child process, given by standard tools: strace injects failures and kills
// into chosen system calls, a mount namespace makes a folder read-only or a tiny full tmpfs,
// and setpriv runs the child as a user who may not write. Every child runs under timeout(1),
// so a hang fails the test instead of blocking the run.

#include "cli/CliProcess.h"

#include <string>
#include <vector>

namespace cli_test {

inline constexpr int NobodyId = 65534;

// command[0] is looked up on PATH. A run that outlived its time fails the test.
ProcessResult runGuarded(const std::vector<std::string>& command,
                         const ProcessOptions& options = {});

// The child ended by signal (also when it was a tool that ends itself by its child's signal).
bool killedBy(const ProcessResult& result, int signal);

// command under strace -f with the given options (each "-e ..." as two words), output to
// traceFile ("/dev/null" for none). LeakSanitizer, which cannot work under ptrace, is off in
// the child.
std::vector<std::string> underStrace(const std::vector<std::string>& straceOptions,
                                     const std::vector<std::string>& command,
                                     const std::string& traceFile = "/dev/null");

// command with the case-blind shim preloaded (tests/support/caseblind): the renames between
// two spellings of one name answer as on the kernel's own file systems that ignore letter case.
std::vector<std::string> caseBlind(const std::vector<std::string>& command);
// The strace options that preload the shim into the traced command alone.
std::vector<std::string> caseBlindUnderStrace();

// command in a mount namespace of its own: sh runs script with $1... the words of args, then
// the words of command; the mounts end with the namespace.
std::vector<std::string> inMountNamespace(const std::string& script,
                                          const std::vector<std::string>& args,
                                          const std::vector<std::string>& command);

// command as the user and group NobodyId without supplementary groups.
std::vector<std::string> asNobody(const std::vector<std::string>& command);

// Empty when the tool works here, else what the machine lacks: the message for GTEST_SKIP.
std::string straceLack();
// Empty unless the program's sanitizer runtime makes unlink calls of its own (ThreadSanitizer's
// does), which a kill counted by unlink calls would hit instead of the program's.
std::string unlinkKillLack();
std::string mountNamespaceLack();
std::string nobodyLack();

// How many times word occurs in text.
int occurrences(const std::string& text, const std::string& word);

} // namespace cli_test

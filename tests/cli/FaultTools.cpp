#include "cli/FaultTools.h"

#include "platform/FileTestTools.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace cli_test {

namespace {

// Far beyond any run here, even under strace and the sanitizers on a slow machine.
constexpr const char* TimeLimitSeconds = "120";
// After the time limit timeout sends SIGTERM, then SIGKILL when the group is still there.
constexpr const char* KillAfterSeconds = "10";
constexpr int TimedOutExit = 124; // timeout(1)'s own
constexpr int NotFoundExit = 127; // timeout(1) could not run the command

std::vector<std::string> joined(std::vector<std::string> front,
                                const std::vector<std::string>& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

// The child's ASAN_OPTIONS: the test's own with more added.
std::string asanOptions(const std::string& more) {
    const char* options = std::getenv("ASAN_OPTIONS");
    std::string value = options != nullptr ? options : "";
    if (!value.empty())
        value += ':';
    return "ASAN_OPTIONS=" + value + more;
}

// A preloaded library comes before the runtime of AddressSanitizer, which would refuse to start.
constexpr const char* PreloadAllowed = "verify_asan_link_order=0";

std::string leakCheckOff() {
    return asanOptions(std::string("detect_leaks=0:") + PreloadAllowed);
}

} // namespace

ProcessResult runGuarded(const std::vector<std::string>& command, const ProcessOptions& options) {
    // timeout puts the command in a process group of its own and signals all of it.
    ProcessResult result =
        runProgram("timeout", joined({"-k", KillAfterSeconds, TimeLimitSeconds}, command), options);
    if (result.exitCode == TimedOutExit)
        ADD_FAILURE() << "timed out after " << TimeLimitSeconds << " s: " << command.at(0);
    return result;
}

bool killedBy(const ProcessResult& result, int signal) {
    return result.signal == signal || result.exitCode == 128 + signal;
}

std::vector<std::string> underStrace(const std::vector<std::string>& straceOptions,
                                     const std::vector<std::string>& command,
                                     const std::string& traceFile) {
    return joined(joined({"env", leakCheckOff(), "strace", "-f", "-o", traceFile}, straceOptions),
                  command);
}

std::vector<std::string> caseBlind(const std::vector<std::string>& command) {
    return joined(
        {"env", std::string("LD_PRELOAD=") + MORWICK_CASE_BLIND_SHIM, asanOptions(PreloadAllowed)},
        command);
}

std::vector<std::string> caseBlindUnderStrace() {
    return {"-E", std::string("LD_PRELOAD=") + MORWICK_CASE_BLIND_SHIM};
}

std::vector<std::string> inMountNamespace(const std::string& script,
                                          const std::vector<std::string>& args,
                                          const std::vector<std::string>& command) {
    return joined(
        joined({"unshare", "--mount", "--propagation", "private", "sh", "-c", script, "sh"}, args),
        command);
}

std::vector<std::string> asNobody(const std::vector<std::string>& command) {
    const std::string id = std::to_string(NobodyId);
    return joined({"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"}, command);
}

std::string unlinkKillLack() {
#if defined(__SANITIZE_THREAD__)
    return "the program's ThreadSanitizer runtime makes unlink calls of its own";
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
    return "the program's ThreadSanitizer runtime makes unlink calls of its own";
#endif
#endif
    return {};
}

std::string straceLack() {
    static const std::string lack = [] {
        // The two kinds of injection the tests use.
        for (const char* inject :
             {"inject=renameat2:error=EINVAL", "inject=renameat2:signal=SIGKILL:when=2"}) {
            const ProcessResult result = runGuarded(underStrace({"-e", inject}, {"true"}));
            if (result.exitCode == NotFoundExit)
                return std::string("strace is not installed");
            if (result.exitCode != 0)
                return "strace cannot trace a child here (no ptrace in this container?): " +
                       result.err;
        }
        return std::string();
    }();
    return lack;
}

std::string mountNamespaceLack() {
    static const std::string lack = [] {
        TempFolder scratch;
        // A tmpfs and a read-only bind mount, the two mounts the tests make.
        const ProcessResult result = runGuarded(inMountNamespace(
            "mount -t tmpfs -o size=64k tmpfs \"$1\" && mkdir \"$1/ro\" && "
            "mount --bind \"$1/ro\" \"$1/ro\" && mount -o remount,ro,bind \"$1/ro\" \"$1/ro\" && "
            "! touch \"$1/ro/probe\" 2>/dev/null",
            {scratch.path()}, {}));
        if (result.exitCode == NotFoundExit)
            return std::string("unshare (util-linux) is not installed");
        if (result.exitCode != 0)
            return "no mount namespace with tmpfs and read-only bind mounts here (unshare -m "
                   "needs CAP_SYS_ADMIN): " +
                   result.err;
        return std::string();
    }();
    return lack;
}

std::string nobodyLack() {
    static const std::string lack = [] {
        if (geteuid() != 0)
            return std::string("not running as root, so the tests cannot take the rights away");
        const ProcessResult result = runGuarded(asNobody({MORWICK_CLI_PATH, "--version"}));
        if (result.exitCode == NotFoundExit)
            return std::string("setpriv (util-linux) is not installed");
        if (result.exitCode != 0)
            return "user " + std::to_string(NobodyId) +
                   " cannot run the built morwick-cli (a folder on its path closed to others?): " +
                   result.err;
        return std::string();
    }();
    return lack;
}

int occurrences(const std::string& text, const std::string& word) {
    int count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos;
         at = text.find(word, at + word.size()))
        ++count;
    return count;
}

} // namespace cli_test

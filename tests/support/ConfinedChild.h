#pragma once

// Runs a piece of a test in a forked child that the file system refuses for real: as root,
// mode bits refuse nothing (CAP_DAC_OVERRIDE), so the child gives up root (uid and gid 65534,
// EACCES) or gets a mount namespace of its own where a folder is mounted read-only (EROFS) or
// a tiny tmpfs fills up (ENOSPC). The child sends its findings back through a pipe and _exits;
// the parent asserts, on disk where the disk is shared.
//
// Fork only while no other thread runs. The child's body must not use the GoogleTest macros
// (what they record would die with the child); it returns a text, or throws ChildSkip.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <iostream>
#include <poll.h>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testing_support {

// Thrown in the child when the machine cannot give the refusal asked for.
struct ChildSkip {
    std::string why;
};

struct ChildOutcome {
    enum Kind { Done, Skipped, Broken } kind = Broken;
    std::string text; // the body's text, why it skipped, or what broke
};

// Forks and runs body in the child. A child that has not ended after timeoutSeconds is killed
// and the outcome is Broken.
inline ChildOutcome runInChild(const std::function<std::string()>& body, int timeoutSeconds = 60) {
    std::fflush(nullptr);
    std::cout.flush();
    std::cerr.flush();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return {ChildOutcome::Broken, std::string("pipe: ") + std::strerror(errno)};
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {ChildOutcome::Broken, std::string("fork: ") + std::strerror(errno)};
    }
    if (pid == 0) {
        close(fds[0]);
        std::string message;
        try {
            message = "D" + body();
        } catch (const ChildSkip& skip) {
            message = "S" + skip.why;
        } catch (const std::exception& error) {
            message = std::string("B") + error.what();
        } catch (...) {
            message = "Bunknown exception";
        }
        for (std::size_t done = 0; done < message.size();) {
            const ssize_t wrote = write(fds[1], message.data() + done, message.size() - done);
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0)
                _exit(3);
            done += static_cast<std::size_t>(wrote);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string received;
    bool timedOut = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd wait{fds[0], POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue; // the deadline is tested above
        char buffer[4096];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        received.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    if (timedOut)
        kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut)
        return {ChildOutcome::Broken,
                "the child ran longer than " + std::to_string(timeoutSeconds) + " s"};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || received.empty())
        return {ChildOutcome::Broken, "the child ended with status " + std::to_string(status) +
                                          " after sending \"" + received + "\""};
    const ChildOutcome::Kind kind = received[0] == 'D'   ? ChildOutcome::Done
                                    : received[0] == 'S' ? ChildOutcome::Skipped
                                                         : ChildOutcome::Broken;
    return {kind, received.substr(1)};
}

// In the child. Each throws ChildSkip when the machine does not allow it.
inline std::string errorText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Gives up root for good: no groups, gid and uid 65534 ("nobody").
inline void dropToNobody() {
    if (geteuid() != 0)
        throw ChildSkip{"not root, so the child cannot become uid 65534"};
    if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
        setresuid(65534, 65534, 65534) != 0)
        throw ChildSkip{errorText("dropping to uid 65534")};
    // Dumpable again, so that the sanitizers may still read /proc/self.
    prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
}

// Runs body as a user whom file modes bind: here when not root; as root in a child that has
// given up root, after folder and everything in it were handed to that user, so that the
// folder is the user's own and only the modes the test set refuse.
inline ChildOutcome runBoundByModes(const std::function<std::string()>& body,
                                    const std::string& folder) {
    if (geteuid() != 0)
        return {ChildOutcome::Done, body()};
    std::error_code error;
    std::filesystem::recursive_directory_iterator items(folder, error);
    bool handed = !error && lchown(folder.c_str(), 65534, 65534) == 0;
    for (; handed && items != std::filesystem::recursive_directory_iterator();
         items.increment(error))
        handed = !error && lchown(items->path().c_str(), 65534, 65534) == 0;
    if (!handed)
        return {ChildOutcome::Skipped, errorText("handing the folder to uid 65534")};
    return runInChild([&] {
        dropToNobody();
        return body();
    });
}

// A mount namespace of the child's own, whose mounts never reach the parent's.
inline void privateMounts() {
    if (unshare(CLONE_NEWNS) != 0)
        throw ChildSkip{errorText("unshare(CLONE_NEWNS)")};
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        throw ChildSkip{errorText("making / private")};
}

// After privateMounts: folder mounted on itself read-only.
inline void bindReadOnly(const std::string& folder) {
    if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        throw ChildSkip{errorText("read-only bind mount")};
}

// After privateMounts: an empty tmpfs of bytes on folder.
inline void mountTmpfs(const std::string& folder, std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        throw ChildSkip{errorText("mounting a tmpfs")};
}

// Whether a new file can be made in folder with one byte in it; the probe is removed again.
// errno tells why not.
inline bool canWriteIn(const std::string& folder) {
    const std::string probe = folder + "/.morwick-probe";
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool wrote = write(fd, "x", 1) == 1;
    const int error = errno;
    close(fd);
    unlink(probe.c_str());
    errno = error;
    return wrote;
}

// Fills the file system of folder with the file name until no byte more fits.
inline void fillUp(const std::string& folder, const std::string& name) {
    const int fd =
        open((folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        throw ChildSkip{errorText("creating the filler")};
    const std::vector<char> block(4096, 'f');
    for (;;) {
        const ssize_t wrote = write(fd, block.data(), block.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            break;
    }
    close(fd);
    if (canWriteIn(folder))
        throw ChildSkip{"the file system of " + folder + " does not fill up"};
}

// The two real refusals of writes into a folder.
enum class Refusal {
    Permissions,   // the child is uid 65534 and the folder is root's, mode 0755: EACCES
    ReadOnlyMount, // the folder is bound on itself read-only: EROFS
};

inline const char* refusalName(Refusal refusal) {
    return refusal == Refusal::Permissions ? "Permissions" : "ReadOnlyMount";
}

// In the child: makes the file system refuse writes into folder (absolute) and proves it.
// Permissions needs every folder above it to be open to others (chmod 0755 the temporary one).
inline void refuseWrites(Refusal refusal, const std::string& folder) {
    if (refusal == Refusal::Permissions) {
        dropToNobody();
    } else {
        privateMounts();
        bindReadOnly(folder);
    }
    if (canWriteIn(folder))
        throw ChildSkip{std::string("writes into ") + folder + " are not refused with " +
                        refusalName(refusal)};
    const int expected = refusal == Refusal::Permissions ? EACCES : EROFS;
    if (errno != expected)
        throw ChildSkip{errorText("the refusal is another one than expected")};
}

// The lines of a child's text, and back.
inline std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

} // namespace testing_support

#pragma once

// Stand-ins for the system calls of the renames (platform/RenameCall.h), so that every rename
// test can also run as on a file system without RENAME_NOREPLACE, where the rename is a link
// and an unlink, and as on one without hard links either, where it is a checked plain rename.
// A case-blind mode makes the calls answer as a file system that ignores letter case does.

#include "platform/RenameCall.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <strings.h>

namespace testing_support {

// How many times a stand-in was called, so that a test sees that it was used.
inline std::atomic<int> renameCallsFaked{0};
inline std::atomic<int> linkCallsFaked{0};

template <int error> int failingRenameCall(int, const char*, int, const char*, unsigned int) {
    renameCallsFaked.fetch_add(1, std::memory_order_relaxed);
    errno = error;
    return -1;
}

template <int error> int failingLinkCall(int, const char*, int, const char*, int) {
    linkCallsFaked.fetch_add(1, std::memory_order_relaxed);
    errno = error;
    return -1;
}

// What an old kernel or a file system without the flag answers.
inline constexpr morwick::platform::RenameAt2Call lacksNoReplace = failingRenameCall<EINVAL>;
// What FAT and exFAT through FUSE answer to a hard link.
inline constexpr morwick::platform::LinkAtCall lacksLinks = failingLinkCall<EPERM>;

// The three ways a rename goes on this system.
struct TestedWay {
    const char* name;
    morwick::platform::RenameAt2Call call; // nullptr: the real renameat2
    morwick::platform::LinkAtCall link;    // nullptr: the real linkat
};

inline void PrintTo(const TestedWay& way, std::ostream* out) {
    *out << way.name;
}

inline constexpr TestedWay RenameWays[] = {{"NoReplace", nullptr, nullptr},
                                           {"LinkFallback", lacksNoReplace, nullptr},
                                           {"Checked", lacksNoReplace, lacksLinks}};
// Where the file system ignores case, a case-only change first tries the new spelling (refused
// as taken) and then a plain rename to it (which does nothing) before its temporary route.
inline constexpr int TriesBeforeTemporary = 2;

namespace detail {
inline std::atomic<morwick::platform::RenameAt2Call> innerRename{nullptr};
inline std::atomic<morwick::platform::LinkAtCall> innerLink{nullptr};

inline const char* bareName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Two spellings of one name where case does not count.
inline bool caseVariants(const char* from, const char* to) {
    const char* a = bareName(from);
    const char* b = bareName(to);
    return std::strcmp(a, b) != 0 && strcasecmp(a, b) == 0;
}

inline int caseBlindRename(int fromFolder, const char* from, int toFolder, const char* to,
                           unsigned int flags) {
    if (caseVariants(from, to)) {
        errno = EEXIST; // the new spelling finds the file itself
        return -1;
    }
    const auto inner = innerRename.load();
    return inner ? inner(fromFolder, from, toFolder, to, flags)
                 : ::renameat2(fromFolder, from, toFolder, to, flags);
}

// The kernel's own case-ignoring file systems find the file itself under the new spelling, and
// a plain rename onto it does nothing.
inline int caseBlindPlainRename(int fromFolder, const char* from, int toFolder, const char* to) {
    if (caseVariants(from, to))
        return 0;
    return ::renameat(fromFolder, from, toFolder, to);
}

inline int caseBlindLink(int fromFolder, const char* from, int toFolder, const char* to,
                         int flags) {
    if (caseVariants(from, to)) {
        errno = EEXIST;
        return -1;
    }
    const auto inner = innerLink.load();
    return inner ? inner(fromFolder, from, toFolder, to, flags)
                 : ::linkat(fromFolder, from, toFolder, to, flags);
}
} // namespace detail

// Puts a way's calls in place for a scope; caseBlind makes them answer as a file system that
// ignores letter case, for the renames between two spellings of one name.
class ScopedWay {
public:
    explicit ScopedWay(const TestedWay& way, bool caseBlind = false)
        : m_rename(caseBlind ? detail::caseBlindRename : way.call),
          m_link(caseBlind ? detail::caseBlindLink : way.link),
          m_plain(caseBlind ? detail::caseBlindPlainRename : nullptr) {
        detail::innerRename.store(way.call);
        detail::innerLink.store(way.link);
    }
    ~ScopedWay() {
        detail::innerRename.store(nullptr);
        detail::innerLink.store(nullptr);
    }
    ScopedWay(const ScopedWay&) = delete;
    ScopedWay& operator=(const ScopedWay&) = delete;

private:
    morwick::platform::ScopedRenameCall m_rename;
    morwick::platform::ScopedLinkCall m_link;
    morwick::platform::ScopedPlainRenameCall m_plain;
};

} // namespace testing_support

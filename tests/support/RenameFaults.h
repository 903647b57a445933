#pragma once

// Stand-ins for the renameat2 call of renameNoReplace (platform/renameCall.h), so that every
// rename test can also run as on a file system without RENAME_NOREPLACE, where the rename is a
// link and an unlink.

#include "platform/RenameCall.h"

#include <atomic>
#include <cerrno>
#include <ostream>
#include <string>

namespace testing_support {

// How many times a stand-in was called, so that a test sees that it was used.
inline std::atomic<int> renameCallsFaked{0};

template <int error> int failingRenameCall(int, const char*, int, const char*, unsigned int) {
    renameCallsFaked.fetch_add(1, std::memory_order_relaxed);
    errno = error;
    return -1;
}

// What an old kernel or a file system without the flag answers.
inline constexpr morwick::platform::RenameAt2Call lacksNoReplace = failingRenameCall<EINVAL>;

// The two ways a rename goes on this system.
struct RenameWay {
    const char* name;
    morwick::platform::RenameAt2Call call; // nullptr: the real renameat2
};

inline void PrintTo(const RenameWay& way, std::ostream* out) {
    *out << way.name;
}

inline constexpr RenameWay RenameWays[] = {{"NoReplace", nullptr},
                                           {"LinkFallback", lacksNoReplace}};

} // namespace testing_support

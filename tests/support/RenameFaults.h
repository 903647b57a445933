#pragma once

// Stand-ins for the renameat2 call of RenameNoReplace (platform/RenameCall.h), so that every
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

template <int Error> int FailingRenameCall(int, const char*, int, const char*, unsigned int) {
    renameCallsFaked.fetch_add(1, std::memory_order_relaxed);
    errno = Error;
    return -1;
}

// What an old kernel or a file system without the flag answers.
inline constexpr platform::TRenameAt2Call LacksNoReplace = FailingRenameCall<EINVAL>;

// The two ways a rename goes on this system.
struct TRenameWay {
    const char* Name;
    platform::TRenameAt2Call Call; // nullptr: the real renameat2
};

inline void PrintTo(const TRenameWay& way, std::ostream* out) {
    *out << way.Name;
}

inline constexpr TRenameWay RenameWays[] = {{"NoReplace", nullptr},
                                            {"LinkFallback", LacksNoReplace}};

} // namespace testing_support

#pragma once

// Renames that never replace an existing file, on every kind of file system.
//
// Three ways, tried in this order and remembered per file system:
// - renameat2 with RENAME_NOREPLACE: the kernel refuses an existing target, atomically;
// - where the file system lacks it: a hard link to the new name (which never replaces), then
//   the old name unlinked;
// - where it has no hard links either (FAT and exFAT through FUSE, phones over MTP, many
//   network mounts): the target tested with lstat, a plain rename, then a check that the old
//   name is gone and the new one is the same file. This way cannot promise what the others
//   do: a file another program creates at the new name in the instant between the test and
//   the rename is replaced, as with mv.

#include <cstdint>
#include <string>
#include <unordered_map>

namespace morwick::platform {

enum class RenameResult { Ok, TargetExists, SourceMissing, Failed };

struct RenameOutcome {
    RenameResult result = RenameResult::Ok;
    int error = 0; // the errno behind a result other than Ok; 0 when the system gave none

    bool ok() const { return result == RenameResult::Ok; }
};

enum class RenameWay : std::uint8_t { Unknown, NoReplace, Link, Checked };

// Renames within one batch: remembers the way found for each file system, so that a batch of
// many files probes each file system once. Not for use by two threads at once.
class Renamer {
public:
    // Renames from to to, never replacing an existing file. Both are relative to the folder
    // open as folderFd (or paths with AT_FDCWD); device is the st_dev of the folder of to.
    RenameOutcome rename(int folderFd, std::uint64_t device, const char* from, const char* to);

    // The way found for a file system, Unknown before its first rename.
    RenameWay way(std::uint64_t device) const;

private:
    std::unordered_map<std::uint64_t, RenameWay> m_ways;
    // The last one asked for, as consecutive renames mostly share their file system.
    std::uint64_t m_lastDevice = 0;
    RenameWay* m_lastWay = nullptr;
};

// One rename of two paths by a Renamer of its own.
RenameOutcome renameNoReplace(const std::string& from, const std::string& to);

} // namespace morwick::platform

#pragma once

// The platform layer: the few file-system services the core needs, on POSIX. Paths are the
// file system's own bytes (UTF-8 on Linux); conversions to text happen in the callers.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

inline constexpr char Separator = '/';

struct TFolderItem {
    std::string Name;       // bare name, never "." or ".."
    bool IsFolder = false;  // a real folder; a symbolic link is never one
    bool IsHidden = false;  // the name begins with "."
    std::uint64_t Size = 0; // of the item itself (lstat)
};

// Calls visit for each item of folder in the file system's order; visit returns false to stop.
// False when the folder cannot be opened.
bool ListFolder(const std::string& folder, const std::function<bool(const TFolderItem&)>& visit);

// Something is there that is not a folder (stat, following links).
bool FileExists(const std::string& path);

// A folder is there (stat, following links).
bool FolderExists(const std::string& path);

// Size of the file at path; false when it cannot be stat'ed.
bool FileSize(const std::string& path, std::uint64_t& size);

enum class TReadTailResult { Ok, NotRegular, TooShort, Failed };

// Reads the last count bytes of a regular file opened read-only and non-blocking. A FIFO or
// device file gives NotRegular at once and is never read. TooShort when the file has count
// bytes or fewer. size receives the file's size when known.
TReadTailResult ReadTail(const std::string& path, unsigned char* buffer, std::size_t count,
                         std::uint64_t& size);

enum class TRenameResult { Ok, TargetExists, SourceMissing, Failed };

// Renames without ever replacing an existing file: renameat2(RENAME_NOREPLACE), or link and
// unlink where the file system does not support it. Never a plain rename.
TRenameResult RenameNoReplace(const std::string& from, const std::string& to);

// unlink; never removes a folder.
bool DeleteFile(const std::string& path);

// The program folder for settings: $MORWICK_HOME, else $XDG_CONFIG_HOME/zelbos-morwick, else
// ~/.config/zelbos-morwick. Ends in the separator.
std::string ProgramFolder();

// Makes the program folder the process's current folder when it exists (it is created by the
// first write of a settings file, CreateProgramFolder). Cheap when it already is current: a
// repeat of the last successful change is skipped, so nothing else may change the folder.
bool SetExeFolderCurrent();

// Creates the program folder and its parents when missing.
bool CreateProgramFolder();

} // namespace platform

#pragma once

// The platform layer: the few file-system services the core needs, on POSIX. Paths are the
// file system's own bytes (UTF-8 on Linux); conversions to text happen in the callers.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// A folder listed once, for a walk that visits its subfolders first and its files after them:
// the items of ListFolder, in the same order, with the kind that the listing itself gives (one
// lstat only where the file system gives no kind), and the folder kept open so that its files
// are read by name, without walking the folder's path again for each.
class TListedFolder {
public:
    TListedFolder() = default;
    ~TListedFolder();
    TListedFolder(const TListedFolder&) = delete;
    TListedFolder& operator=(const TListedFolder&) = delete;

    // Lists folder and keeps it open. False, with no items, when it cannot be opened.
    bool Read(const std::string& folder);

    std::size_t Count() const { return items_.size(); }
    std::string_view Name(std::size_t i) const {
        return std::string_view(names_.data() + items_[i].Offset, items_[i].Length);
    }
    // As TFolderItem's flags.
    bool IsFolder(std::size_t i) const { return items_[i].Kind == TKind::Folder; }
    bool IsHidden(std::size_t i) const { return names_[items_[i].Offset] == '.'; }

    // Closes the folder and keeps the items, so that a walk holds no open folder per level.
    void Close();
    // Opens the folder read last again; false when it is no longer there.
    bool Reopen();

    // For an item that is no folder, while the folder is open: its size as ListFolder gives it
    // (lstat: a link's own size), and tail as ReadTail gives it for the item (through a link;
    // a FIFO or device file is never opened or read). False when the item has gone since the
    // listing, or the folder is closed.
    bool ReadFile(std::size_t i, unsigned char* buffer, std::size_t count, std::uint64_t& size,
                  TReadTailResult& tail) const;

private:
    enum class TKind : std::uint8_t {
        Folder,
        Regular, // a regular file by the listing: its own fstat gives the size
        Special, // FIFO, device, socket: never opened
        Other,   // a link, or a kind unknown: read through it, size by lstat
    };
    struct TItem {
        std::uint32_t Offset = 0; // into names_, where the name ends in a zero byte
        std::uint32_t Length = 0;
        TKind Kind = TKind::Other;
        bool SizeKnown = false; // lstat'ed while listing
        std::uint64_t Size = 0;
    };
    bool StatSize(const char* name, std::uint64_t& size) const;

    std::string folder_;
    std::string names_;
    std::vector<TItem> items_;
    int fd_ = -1;
};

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
// first write of a settings file, CreateProgramFolder). Cheap when called again for the same
// folder: a repeat of the last successful change is skipped, so nothing else may change the
// folder, and a folder that could not be made current is not tried again until
// CreateProgramFolder succeeds.
bool SetExeFolderCurrent();

// Creates the program folder and its parents when missing.
bool CreateProgramFolder();

} // namespace platform

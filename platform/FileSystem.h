#pragma once

// The platform layer: the few file-system services the core needs, on POSIX. Paths are the
// file system's own bytes (UTF-8 on Linux); conversions to text happen in the callers.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace morwick::platform {

inline constexpr char Separator = '/';

struct FolderItem {
    std::string name;       // bare name, never "." or ".."
    bool isFolder = false;  // a real folder; a symbolic link is never one
    bool isHidden = false;  // the name begins with "."
    std::uint64_t size = 0; // of the item itself (lstat)
};

// Calls visit for each item of folder (a path of any length) in the file system's order; visit
// returns false to stop. False when the folder cannot be opened.
bool listFolder(const std::string& folder, const std::function<bool(const FolderItem&)>& visit);

// What stat (following links) finds at path, of any length: something or nothing, and then the
// errno that stat gave (ENOENT or ENOTDIR when nothing is there, EACCES when a folder on the way
// may not be searched).
struct PathState {
    bool exists = false;
    bool isFolder = false;
    int error = 0;
};
PathState pathState(const std::string& path);

// Something is there that is not a folder (stat, following links).
bool fileExists(const std::string& path);

// The name itself is taken by something that is not a real folder (lstat, not following
// links): a file, a FIFO or device, or a link of any kind, dangling or to a folder. What a
// folder listing gives as a file, so a listed entry stays valid while this holds.
bool fileNameExists(const std::string& path);

// A folder is there (stat, following links).
bool folderExists(const std::string& path);

// Size of the file at path, of any length; false when it cannot be stat'ed.
bool fileSize(const std::string& path, std::uint64_t& size);

// The modification time of the file at path (stat, following links), in seconds since the
// epoch; false when it cannot be stat'ed.
bool modifiedTime(const std::string& path, std::int64_t& seconds);

// The size an entry shows for the item at path, the same for an item named by its path and
// for one met in a folder listing (ListedFolder::readFile): the target's size when path,
// through links, is a regular file (its tag is read from there); else the item's own size as
// lstat gives it (a dangling link, a link to a folder or device, a FIFO). False when nothing
// goes by the name.
bool entrySize(const std::string& path, std::uint64_t& size);

enum class ReadTailResult { Ok, NotRegular, TooShort, Failed };

// Room for the first bytes of a file, read in the same open as its tail when it holds at least
// count bytes; read tells whether they were.
struct FileHead {
    unsigned char* bytes = nullptr;
    std::size_t count = 0;
    bool read = false;
};

// Reads the last count bytes of a regular file, through links. Only a regular file is ever
// opened (read-only, non-blocking): anything else, a FIFO or device file reached through a link
// too, gives NotRegular without being opened, as does one that is no longer regular once
// opened. Failed when path cannot be stat'ed, opened or read; TooShort when the file has count
// bytes or fewer. size receives the regular file's size whenever it is one. The path may be of
// any length.
ReadTailResult readTail(const std::string& path, unsigned char* buffer, std::size_t count,
                        std::uint64_t& size);

// A folder listed once, for a walk that visits its subfolders first and its files after them:
// the items of listFolder, in the same order, with the kind that the listing itself gives (one
// lstat only where the file system gives no kind), and the folder kept open so that its files
// are read by name, without walking the folder's path again for each. Paths may be of any
// length: a subfolder is opened relative to its open parent, and a parent opened again through
// its child's "..", so that no call walks a long path.
class ListedFolder {
public:
    ListedFolder() = default;
    ~ListedFolder();
    ListedFolder(const ListedFolder&) = delete;
    ListedFolder& operator=(const ListedFolder&) = delete;

    // Lists folder and keeps it open. False, with no items, when it cannot be opened.
    bool read(const std::string& folder);
    // Lists the subfolder that is item i of parent, opened relative to parent while that is open
    // (by path, else) and never through a link; path is its full path, kept for reopen.
    bool readSubfolder(const ListedFolder& parent, std::size_t i, std::string path);
    // Lists the folder at path (of any length, a separator at its end or not) opened by that
    // path, never through a link at its end: for a walk that holds no parent open.
    bool readByPath(std::string path);
    // The errno that kept the folder from being opened, listed to its end or opened again; 0
    // when none did. A listing cut short keeps what it listed.
    int error() const { return m_error; }
    // Of the folder as it was listed, to know it again by its path.
    std::uint64_t device() const { return m_device; }
    std::uint64_t inode() const { return m_inode; }

    std::size_t count() const { return m_items.size(); }
    std::string_view name(std::size_t i) const {
        return std::string_view(m_names.data() + m_items[i].offset, m_items[i].length);
    }
    // As FolderItem's flags.
    bool isFolder(std::size_t i) const { return m_items[i].kind == Kind::Folder; }
    // A regular file by the listing (not a link, device or FIFO).
    bool isRegular(std::size_t i) const { return m_items[i].kind == Kind::Regular; }
    bool isHidden(std::size_t i) const { return m_names[m_items[i].offset] == '.'; }
    // Puts the items in the order given, every place once: item i becomes the one at order[i].
    // An order of another length leaves them as they are.
    void reorder(const std::vector<std::uint32_t>& order);

    // Closes the folder and keeps the items, so that a walk holds no open folder per level.
    void close();
    bool isOpen() const { return m_fd >= 0; }
    // Opens the folder read last again by its path; false when it is no longer there.
    bool reopen();
    // Opens the folder read last again as the ".." of child, one of its subfolders still open,
    // when that is this very folder still (same device and inode); by its path else.
    bool reopenThrough(const ListedFolder& child);

    // For an item that is no folder, while the folder is open: its size as entrySize gives it
    // (a link's target's when that is a regular file, else the item's own), and tail as
    // readTail gives it for the item (through a link; a FIFO or device file is never opened or
    // read). False when the item has gone since the listing, or the folder is closed.
    // With head, the file's first bytes too, for a file that is opened. With neither a tail
    // (count 0) nor a head, nothing is opened: the size comes from the stat alone.
    bool readFile(std::size_t i, unsigned char* buffer, std::size_t count, std::uint64_t& size,
                  ReadTailResult& tail, FileHead* head = nullptr) const;

private:
    enum class Kind : std::uint8_t {
        Folder,
        Regular, // a regular file by the listing: its own fstat gives the size
        Special, // FIFO, device, socket: never opened
        Other,   // a link, or a kind unknown: read only when it leads to a regular file
    };
    struct Item {
        std::uint32_t offset = 0; // into m_names, where the name ends in a zero byte
        std::uint32_t length = 0;
        Kind kind = Kind::Other;
        bool sizeKnown = false; // lstat'ed while listing
        std::uint64_t size = 0;
    };
    // Lists the folder open as fd, which it takes.
    bool list(int fd);
    bool opened(int fd);
    bool statSize(const char* name, std::uint64_t& size) const;

    std::string m_folder;
    std::string m_names;
    std::vector<Item> m_items;
    std::vector<Item> m_reordered;
    int m_fd = -1;
    int m_error = 0;
    std::uint64_t m_device = 0; // of the folder listed, to know it again through ".."
    std::uint64_t m_inode = 0;
};

// The device and inode of the folder at path (of any length, a separator at its end or not),
// following a link at its end only with followLink. The folder is opened as a listing opens
// it: false when that fails, with its errno in error (EACCES for one that may not be read).
bool folderIdentity(const std::string& path, bool followLink, std::uint64_t& device,
                    std::uint64_t& inode, int& error);

// The number of descriptors the process may hold open (its soft limit).
std::uint64_t descriptorLimit();

// unlink; never removes a folder.
bool deleteFile(const std::string& path);

// The program folder for settings: $MORWICK_HOME, else $XDG_CONFIG_HOME/zelbos-morwick, else
// ~/.config/zelbos-morwick. Ends in the separator.
std::string programFolder();

// Makes the program folder the process's current folder when it exists (it is created by the
// first write of a settings file, createProgramFolder). Cheap when called again for the same
// folder: a repeat of the last successful change is skipped, so nothing else may change the
// folder, and a folder that could not be made current is not tried again until
// createProgramFolder succeeds.
bool setExeFolderCurrent();

// Creates the program folder and its parents when missing.
bool createProgramFolder();

} // namespace morwick::platform

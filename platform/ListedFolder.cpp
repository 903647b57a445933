#include "platform/OpenFolder.h"
#include "platform/ReadTailAt.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morwick::platform {

namespace {

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

int openRelative(int folder, const char* name, int flags) {
    int fd;
    do
        fd = openat(folder, name, flags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

constexpr int ListFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

} // namespace

ListedFolder::~ListedFolder() {
    close();
}

void ListedFolder::close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool ListedFolder::opened(int fd) {
    if (fd < 0) {
        m_error = errno;
        return false;
    }
    m_fd = fd;
    return true;
}

bool ListedFolder::reopen() {
    close();
    return opened(openFolder(m_folder));
}

bool ListedFolder::reopenThrough(const ListedFolder& child) {
    close();
    if (child.m_fd >= 0) {
        const int fd = openRelative(child.m_fd, "..", ListFlags);
        struct stat st;
        if (fd >= 0 && fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_dev) == m_device &&
            static_cast<std::uint64_t>(st.st_ino) == m_inode) {
            m_fd = fd;
            return true;
        }
        // Moved meanwhile, or a mount point between them: the path tells where it is now.
        if (fd >= 0)
            ::close(fd);
    }
    return reopen();
}

bool ListedFolder::read(const std::string& folder) {
    close();
    m_folder = folder;
    return list(openFolder(folder));
}

bool ListedFolder::readSubfolder(const ListedFolder& parent, std::size_t i, std::string path) {
    close();
    m_folder = std::move(path);
    // O_NOFOLLOW: a link put in the folder's place since the listing is not entered.
    if (parent.m_fd >= 0)
        return list(openRelative(parent.m_fd, parent.m_names.data() + parent.m_items[i].offset,
                                 ListFlags | O_NOFOLLOW));
    return list(openFolder(m_folder, O_RDONLY | O_NOFOLLOW));
}

bool ListedFolder::readByPath(std::string path) {
    close();
    m_folder = std::move(path);
    // Without the separator at its end, so that a link there is not followed.
    std::string bare = m_folder;
    while (bare.size() > 1 && bare.back() == Separator)
        bare.pop_back();
    return list(openFolder(bare, O_RDONLY | O_NOFOLLOW));
}

bool ListedFolder::list(int fd) {
    m_names.clear();
    m_items.clear();
    m_error = 0;
    if (!opened(fd))
        return false;
    struct stat own;
    if (fstat(m_fd, &own) == 0) {
        m_device = static_cast<std::uint64_t>(own.st_dev);
        m_inode = static_cast<std::uint64_t>(own.st_ino);
    } else {
        m_device = m_inode = 0;
    }
    alignas(dirent64) char buffer[32768];
    for (;;) {
        const ssize_t got = getdents64(m_fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            m_error = errno; // what was listed stands, as with readdir
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* ent = reinterpret_cast<const dirent64*>(buffer + at);
            at += ent->d_reclen;
            // readdir passes over records without an inode number too.
            if (ent->d_ino == 0 || isDotOrDotDot(ent->d_name))
                continue;
            Item item;
            switch (ent->d_type) {
            case DT_DIR:
                item.kind = Kind::Folder;
                break;
            case DT_REG:
                item.kind = Kind::Regular;
                break;
            case DT_LNK:
                item.kind = Kind::Other;
                break;
            case DT_FIFO:
            case DT_CHR:
            case DT_BLK:
            case DT_SOCK:
                item.kind = Kind::Special;
                break;
            default: {
                // No kind from the file system: lstat tells it, as listFolder does.
                struct stat st;
                if (fstatat(m_fd, ent->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                    item.kind = S_ISDIR(st.st_mode)   ? Kind::Folder
                                : S_ISREG(st.st_mode) ? Kind::Regular
                                : S_ISLNK(st.st_mode) ? Kind::Other
                                                      : Kind::Special;
                    item.size = static_cast<std::uint64_t>(st.st_size);
                } else if (errno == ENOENT) {
                    continue; // gone between the listing and lstat
                } else {
                    item.kind = Kind::Other; // no folder, size 0, as listFolder gives it
                }
                item.sizeKnown = true;
                break;
            }
            }
            const std::size_t length = std::strlen(ent->d_name);
            item.offset = static_cast<std::uint32_t>(m_names.size());
            item.length = static_cast<std::uint32_t>(length);
            m_names.append(ent->d_name, length + 1); // with its zero byte
            m_items.push_back(item);
        }
    }
    return true;
}

void ListedFolder::reorder(const std::vector<std::uint32_t>& order) {
    if (order.size() != m_items.size())
        return;
    // Into a buffer kept from folder to folder: a walk's listings allocate as its largest does.
    m_reordered.clear();
    for (const std::uint32_t place : order)
        m_reordered.push_back(m_items[place]);
    m_items.swap(m_reordered);
}

bool ListedFolder::statSize(const char* name, std::uint64_t& size) const {
    struct stat st;
    if (fstatat(m_fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        size = static_cast<std::uint64_t>(st.st_size);
        return true;
    }
    if (errno == ENOENT)
        return false;
    size = 0; // listed, but not to be stat'ed: listFolder gives 0 too
    return true;
}

bool ListedFolder::readFile(std::size_t i, unsigned char* buffer, std::size_t count,
                            std::uint64_t& size, ReadTailResult& tail, FileHead* head) const {
    tail = ReadTailResult::Failed;
    if (m_fd < 0)
        return false;
    const Item& item = m_items[i];
    const char* name = m_names.data() + item.offset;
    // The size of a regular file that the read found, the target's for a link.
    constexpr std::uint64_t Unknown = ~std::uint64_t{0};
    std::uint64_t regularSize = Unknown;
    const bool statOnly = count == 0 && head == nullptr;
    switch (item.kind) {
    case Kind::Folder:
        return false;
    case Kind::Regular:
        if (statOnly) {
            // Nothing to read: the lstat the open and fstat stood for gives the same size,
            // for whatever has taken the name since.
            struct stat st;
            if (fstatat(m_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT)
                    return false;
                size = 0;
                return true;
            }
            tail = S_ISREG(st.st_mode) ? ReadTailResult::TooShort : ReadTailResult::NotRegular;
            size = static_cast<std::uint64_t>(st.st_size);
            return true;
        }
        // Regular by the listing: opened at once, and its own fstat gives what lstat would, so
        // no second call for the kind or the size.
        tail = readListedRegularTailAt(m_fd, name, buffer, count, regularSize, head);
        break;
    case Kind::Special:
        tail = ReadTailResult::NotRegular;
        break;
    case Kind::Other:
        if (statOnly) {
            // The target's stat alone gives what its open would.
            struct stat st;
            if (fstatat(m_fd, name, &st, 0) == 0 && S_ISREG(st.st_mode)) {
                tail = ReadTailResult::TooShort;
                regularSize = static_cast<std::uint64_t>(st.st_size);
            }
            break;
        }
        // Opened only when it leads to a regular file.
        tail = readTailAt(m_fd, name, buffer, count, regularSize, head);
        break;
    }
    if (regularSize != Unknown) {
        size = regularSize;
        return true;
    }
    if (item.sizeKnown) {
        size = item.size;
        return true;
    }
    return statSize(name, size);
}

} // namespace morwick::platform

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

int openFolder(const std::string& folder) {
    int fd;
    do
        fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

ListedFolder::~ListedFolder() {
    close();
}

void ListedFolder::close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool ListedFolder::reopen() {
    close();
    m_fd = openFolder(m_folder);
    return m_fd >= 0;
}

bool ListedFolder::read(const std::string& folder) {
    close();
    m_folder = folder;
    m_names.clear();
    m_items.clear();
    m_fd = openFolder(folder);
    if (m_fd < 0)
        return false;
    // The records readdir is made of, read straight into a buffer of our own: no DIR, so the
    // descriptor stays ours for the reads by name that follow.
    alignas(dirent64) char buffer[32768];
    for (;;) {
        const ssize_t got = getdents64(m_fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // the end, or an error: what was listed stands, as with readdir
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
                            std::uint64_t& size, ReadTailResult& tail) const {
    tail = ReadTailResult::Failed;
    if (m_fd < 0)
        return false;
    const Item& item = m_items[i];
    const char* name = m_names.data() + item.offset;
    // The size of a regular file that the read found, the target's for a link.
    constexpr std::uint64_t Unknown = ~std::uint64_t{0};
    std::uint64_t regularSize = Unknown;
    switch (item.kind) {
    case Kind::Folder:
        return false;
    case Kind::Regular:
        // Regular by the listing: opened at once, and its own fstat gives what lstat would, so
        // no second call for the kind or the size.
        tail = readListedRegularTailAt(m_fd, name, buffer, count, regularSize);
        break;
    case Kind::Special:
        tail = ReadTailResult::NotRegular;
        break;
    case Kind::Other:
        // Opened only when it leads to a regular file.
        tail = readTailAt(m_fd, name, buffer, count, regularSize);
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

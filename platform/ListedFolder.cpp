#include "platform/ReadTailAt.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

int OpenFolder(const std::string& folder) {
    int fd;
    do
        fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

TListedFolder::~TListedFolder() {
    Close();
}

void TListedFolder::Close() {
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}

bool TListedFolder::Reopen() {
    Close();
    fd_ = OpenFolder(folder_);
    return fd_ >= 0;
}

bool TListedFolder::Read(const std::string& folder) {
    Close();
    folder_ = folder;
    names_.clear();
    items_.clear();
    fd_ = OpenFolder(folder);
    if (fd_ < 0)
        return false;
    // The records readdir is made of, read straight into a buffer of our own: no DIR, so the
    // descriptor stays ours for the reads by name that follow.
    alignas(dirent64) char buffer[32768];
    for (;;) {
        const ssize_t got = getdents64(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // the end, or an error: what was listed stands, as with readdir
        for (ssize_t at = 0; at < got;) {
            const auto* ent = reinterpret_cast<const dirent64*>(buffer + at);
            at += ent->d_reclen;
            // readdir passes over records without an inode number too.
            if (ent->d_ino == 0 || IsDotOrDotDot(ent->d_name))
                continue;
            TItem item;
            switch (ent->d_type) {
            case DT_DIR:
                item.Kind = TKind::Folder;
                break;
            case DT_REG:
                item.Kind = TKind::Regular;
                break;
            case DT_LNK:
                item.Kind = TKind::Other;
                break;
            case DT_FIFO:
            case DT_CHR:
            case DT_BLK:
            case DT_SOCK:
                item.Kind = TKind::Special;
                break;
            default: {
                // No kind from the file system: lstat tells it, as ListFolder does.
                struct stat st;
                if (fstatat(fd_, ent->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                    item.Kind = S_ISDIR(st.st_mode)   ? TKind::Folder
                                : S_ISREG(st.st_mode) ? TKind::Regular
                                : S_ISLNK(st.st_mode) ? TKind::Other
                                                      : TKind::Special;
                    item.Size = static_cast<std::uint64_t>(st.st_size);
                } else if (errno == ENOENT) {
                    continue; // gone between the listing and lstat
                } else {
                    item.Kind = TKind::Other; // no folder, size 0, as ListFolder gives it
                }
                item.SizeKnown = true;
                break;
            }
            }
            const std::size_t length = std::strlen(ent->d_name);
            item.Offset = static_cast<std::uint32_t>(names_.size());
            item.Length = static_cast<std::uint32_t>(length);
            names_.append(ent->d_name, length + 1); // with its zero byte
            items_.push_back(item);
        }
    }
    return true;
}

bool TListedFolder::StatSize(const char* name, std::uint64_t& size) const {
    struct stat st;
    if (fstatat(fd_, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        size = static_cast<std::uint64_t>(st.st_size);
        return true;
    }
    if (errno == ENOENT)
        return false;
    size = 0; // listed, but not to be stat'ed: ListFolder gives 0 too
    return true;
}

bool TListedFolder::ReadFile(std::size_t i, unsigned char* buffer, std::size_t count,
                             std::uint64_t& size, TReadTailResult& tail) const {
    tail = TReadTailResult::Failed;
    if (fd_ < 0)
        return false;
    const TItem& item = items_[i];
    const char* name = names_.data() + item.Offset;
    switch (item.Kind) {
    case TKind::Folder:
        return false;
    case TKind::Regular: {
        // A regular file's own fstat gives what lstat would: no second call for the size.
        constexpr std::uint64_t Unknown = ~std::uint64_t{0};
        std::uint64_t ownSize = Unknown;
        tail = ReadTailAt(fd_, name, buffer, count, ownSize);
        if (item.SizeKnown) {
            size = item.Size;
            return true;
        }
        if (ownSize != Unknown) {
            size = ownSize;
            return true;
        }
        return StatSize(name, size);
    }
    case TKind::Special:
        tail = TReadTailResult::NotRegular;
        if (item.SizeKnown) {
            size = item.Size;
            return true;
        }
        return StatSize(name, size);
    case TKind::Other:
        break;
    }
    if (item.SizeKnown)
        size = item.Size;
    else if (!StatSize(name, size))
        return false;
    std::uint64_t targetSize = 0;
    tail = ReadTailAt(fd_, name, buffer, count, targetSize);
    return true;
}

} // namespace platform

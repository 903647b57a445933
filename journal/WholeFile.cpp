#include "journal/WholeFile.h"

#include "journal/InParts.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morwick::journal {

namespace {

// Room for the bytes without setting them: each piece's read writes them first.
std::unique_ptr<char[]> room(std::size_t size) {
    return std::unique_ptr<char[]>(new char[size]);
}

// The bytes at [first, last), short only at the file's end; -1 with errno on failure.
ssize_t readRange(int fd, char* into, std::size_t first, std::size_t last) {
    std::size_t have = first;
    while (have < last) {
        const ssize_t got = pread(fd, into + (have - first), last - have, static_cast<off_t>(have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(have - first);
}

} // namespace

bool WholeFile::read(const std::string& path, int& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    struct stat st;
    const std::size_t expected =
        fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    m_capacity = expected + 65536;
    m_data = room(m_capacity);
    m_size = 0;
    bool read = true;
    if (partsFor(expected, ReadInPiecesFrom) > 1)
        read = readInPieces(fd, expected, error);
    // What a growing file has past its size then, or all of it.
    read = read && readFrom(fd, m_size, error);
    close(fd);
    return read;
}

bool WholeFile::readInPieces(int fd, std::size_t size, int& error) {
    const std::size_t pieces = partsFor(size, ReadInPiecesFrom);
    const std::size_t chunk = (size + pieces - 1) / pieces;
    std::atomic<bool> whole{true};
    std::atomic<int> failure{0};
    inParts(pieces, [&](std::size_t piece) {
        const std::size_t first = std::min(size, piece * chunk);
        const std::size_t last = std::min(size, first + chunk);
        const ssize_t got = readRange(fd, m_data.get() + first, first, last);
        if (got < 0)
            failure.store(errno);
        else if (static_cast<std::size_t>(got) != last - first)
            whole.store(false);
    });
    if (failure.load() != 0) {
        error = failure.load();
        return false;
    }
    // A file cut short meanwhile is read again from its start, as one read.
    m_size = whole.load() ? size : 0;
    return true;
}

bool WholeFile::readFrom(int fd, std::size_t have, int& error) {
    for (;;) {
        if (have == m_capacity) {
            std::unique_ptr<char[]> larger = room(m_capacity * 2);
            std::memcpy(larger.get(), m_data.get(), have);
            m_data = std::move(larger);
            m_capacity *= 2;
        }
        const ssize_t got =
            pread(fd, m_data.get() + have, m_capacity - have, static_cast<off_t>(have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno;
            return false;
        }
        if (got == 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    m_size = have;
    return true;
}

} // namespace morwick::journal

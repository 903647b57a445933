// The machine's limit for adding a tree: the least work that lists every file below a folder
// (hidden folders left out, as a tree add does) and reads the last 128 bytes of each, keeping
// name, folder, size and tag in memory. No list, no texts, no locks.
//
//   bench_walk_limit FOLDER
//
// Prints "bench: ms N" for the walk alone, and the number of files and tags found.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t tagSize = 128;

struct Found {
    std::uint32_t folder;
    std::string name;
    std::uint64_t size;
    bool tagged;
    unsigned char tag[tagSize];
};

class Walk {
public:
    void visit(int parentFd, const char* name, const std::string& path) {
        const int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return;
        DIR* dir = fdopendir(fd);
        if (!dir) {
            close(fd);
            return;
        }
        const std::uint32_t folder = static_cast<std::uint32_t>(m_folders.size());
        m_folders.push_back(path);
        std::vector<std::string> subfolders;
        while (const dirent* item = readdir(dir)) {
            const char* itemName = item->d_name;
            if (std::strcmp(itemName, ".") == 0 || std::strcmp(itemName, "..") == 0)
                continue;
            unsigned char type = item->d_type;
            if (type == DT_UNKNOWN) {
                struct stat info;
                if (fstatat(fd, itemName, &info, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                type = S_ISDIR(info.st_mode) ? DT_DIR : DT_REG;
            }
            if (type == DT_DIR) {
                if (itemName[0] != '.')
                    subfolders.emplace_back(itemName);
                continue;
            }
            readFile(fd, folder, itemName);
        }
        for (const std::string& sub : subfolders)
            visit(fd, sub.c_str(), path + sub + "/");
        closedir(dir);
    }

    std::size_t files() const { return m_found.size(); }
    std::size_t tags() const {
        std::size_t theTags = 0;
        for (const Found& found : m_found)
            theTags += found.tagged ? 1 : 0;
        return theTags;
    }

private:
    void readFile(int folderFd, std::uint32_t folder, const char* name) {
        Found& found = m_found.emplace_back();
        found.folder = folder;
        found.name = name;
        found.size = 0;
        found.tagged = false;
        const int fd = openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat info;
        if (fstat(fd, &info) == 0) {
            found.size = static_cast<std::uint64_t>(info.st_size);
            if (S_ISREG(info.st_mode) && found.size > tagSize &&
                pread(fd, found.tag, tagSize, info.st_size - tagSize) == tagSize)
                found.tagged = std::memcmp(found.tag, "TAG", 3) == 0;
        }
        close(fd);
    }

    std::vector<std::string> m_folders;
    std::vector<Found> m_found;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_walk_limit FOLDER\n");
        return 2;
    }
    std::string root = argv[1];
    if (root.back() != '/')
        root += '/';
    const auto start = std::chrono::steady_clock::now();
    Walk walk;
    walk.visit(AT_FDCWD, root.c_str(), root);
    const auto end = std::chrono::steady_clock::now();
    std::printf("bench: ms %.3f\n", std::chrono::duration<double, std::milli>(end - start).count());
    std::printf("bench: files %zu\nbench: tags %zu\n", walk.files(), walk.tags());
    return 0;
}

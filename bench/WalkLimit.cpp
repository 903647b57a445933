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

constexpr std::size_t TagSize = 128;

struct TFound {
    std::uint32_t Folder;
    std::string Name;
    std::uint64_t Size;
    bool Tagged;
    unsigned char Tag[TagSize];
};

class TWalk {
public:
    void Visit(int parentFd, const char* name, const std::string& path) {
        const int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return;
        DIR* dir = fdopendir(fd);
        if (!dir) {
            close(fd);
            return;
        }
        const std::uint32_t folder = static_cast<std::uint32_t>(folders_.size());
        folders_.push_back(path);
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
            ReadFile(fd, folder, itemName);
        }
        for (const std::string& sub : subfolders)
            Visit(fd, sub.c_str(), path + sub + "/");
        closedir(dir);
    }

    std::size_t Files() const { return found_.size(); }
    std::size_t Tags() const {
        std::size_t tags = 0;
        for (const TFound& found : found_)
            tags += found.Tagged ? 1 : 0;
        return tags;
    }

private:
    void ReadFile(int folderFd, std::uint32_t folder, const char* name) {
        TFound& found = found_.emplace_back();
        found.Folder = folder;
        found.Name = name;
        found.Size = 0;
        found.Tagged = false;
        const int fd = openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat info;
        if (fstat(fd, &info) == 0) {
            found.Size = static_cast<std::uint64_t>(info.st_size);
            if (S_ISREG(info.st_mode) && found.Size > TagSize &&
                pread(fd, found.Tag, TagSize, info.st_size - TagSize) == TagSize)
                found.Tagged = std::memcmp(found.Tag, "TAG", 3) == 0;
        }
        close(fd);
    }

    std::vector<std::string> folders_;
    std::vector<TFound> found_;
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
    TWalk walk;
    walk.Visit(AT_FDCWD, root.c_str(), root);
    const auto end = std::chrono::steady_clock::now();
    std::printf("bench: ms %.3f\n", std::chrono::duration<double, std::milli>(end - start).count());
    std::printf("bench: files %zu\nbench: tags %zu\n", walk.Files(), walk.Tags());
    return 0;
}

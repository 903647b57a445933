// The machine's limit for applying renames: one renameat2(RENAME_NOREPLACE) per file, nothing
// else.
//
//   bench_rename_limit LIST
//
// LIST holds NUL-separated pairs (old path, new path). Prints "bench: ms N" for the loop alone
// and the number of renames that failed.

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <stdio.h>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_rename_limit LIST\n");
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    if (!in) {
        std::perror(argv[1]);
        return 1;
    }
    std::string bytes;
    char buffer[1 << 16];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        bytes.append(buffer, got);
    std::fclose(in);
    std::vector<const char*> paths;
    if (!bytes.empty() && bytes.back() != '\0')
        bytes.push_back('\0');
    for (std::size_t at = 0; at < bytes.size(); at = bytes.find('\0', at) + 1)
        paths.push_back(bytes.c_str() + at);
    if (paths.size() % 2 != 0) {
        std::fprintf(stderr, "bench_rename_limit: odd number of paths\n");
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    std::size_t failed = 0;
    for (std::size_t i = 0; i < paths.size(); i += 2)
        if (renameat2(AT_FDCWD, paths[i], AT_FDCWD, paths[i + 1], RENAME_NOREPLACE) != 0)
            ++failed;
    const auto end = std::chrono::steady_clock::now();
    std::printf("bench: ms %.3f\n", std::chrono::duration<double, std::milli>(end - start).count());
    std::printf("bench: renamed %zu\nbench: failed %zu\n", paths.size() / 2 - failed, failed);
    return failed == 0 ? 0 : 1;
}

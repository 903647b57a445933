#include "cli/FolderState.h"

#include "platform/FileTestTools.h"

#include <filesystem>
#include <sys/stat.h>

namespace cli_test {

const char* const TempMark = ".Temp By Morwick #####";

namespace {

constexpr std::string_view TempPrefix = ".Temp By Morwick ";
constexpr std::size_t TempDigits = 5;

} // namespace

std::string fileDescription(const std::string& bytes, int names) {
    return "file, " + std::to_string(names) + " name(s): " + bytes;
}

FolderState folderState(const std::string& folder) {
    namespace fs = std::filesystem;
    FolderState state;
    std::string base = fs::path(folder).lexically_normal().string();
    if (!base.ends_with('/'))
        base += '/';
    for (const fs::directory_entry& item : fs::recursive_directory_iterator(folder)) {
        const std::string path = item.path().lexically_normal().string();
        // By the path's words alone: fs::relative would follow a link to what it names.
        const std::string relative = path.substr(base.size());
        struct stat st;
        if (lstat(path.c_str(), &st) != 0)
            state[relative] = "vanished while read";
        else if (S_ISLNK(st.st_mode))
            state[relative] = "link to " + fs::read_symlink(item.path()).string();
        else if (S_ISDIR(st.st_mode))
            state[relative] = "folder";
        else
            state[relative] =
                fileDescription(testing_support::readFile(path), static_cast<int>(st.st_nlink));
    }
    return state;
}

std::string tempMarked(const std::string& name) {
    const std::size_t suffix = TempPrefix.size() + TempDigits;
    if (name.size() < suffix)
        return name;
    const std::size_t start = name.size() - suffix;
    if (name.compare(start, TempPrefix.size(), TempPrefix) != 0)
        return name;
    for (std::size_t i = name.size() - TempDigits; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9')
            return name;
    return name.substr(0, start) + TempMark;
}

FolderState tempMarked(const FolderState& state) {
    FolderState marked;
    for (const auto& [path, what] : state)
        marked[tempMarked(path)] = what;
    return marked;
}

std::map<std::string, ino_t> inodesBelow(const std::string& folder) {
    std::map<std::string, ino_t> inodes;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat st;
        if (lstat(item.path().c_str(), &st) == 0)
            inodes[item.path().lexically_relative(folder).string()] = st.st_ino;
    }
    return inodes;
}

} // namespace cli_test

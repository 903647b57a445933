#include "journal/JournalFolder.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace morwick::journal {

namespace {

std::string absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value != platform::Separator)
        return std::string();
    std::string path = value;
    if (path.back() != platform::Separator)
        path += platform::Separator;
    return path;
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != 0)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return std::string();
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The last line of the file is a whole end record.
bool hasEndRecord(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char tail[256];
    const off_t size = lseek(fd, 0, SEEK_END);
    const off_t start = size > static_cast<off_t>(sizeof tail) ? size - sizeof tail : 0;
    const ssize_t got =
        size > 0 ? pread(fd, tail, static_cast<std::size_t>(size - start), start) : 0;
    ::close(fd);
    if (got <= 0)
        return false;
    std::string_view text(tail, static_cast<std::size_t>(got));
    if (text.back() != '\n')
        return false;
    text.remove_suffix(1);
    const std::size_t lineStart = text.rfind('\n');
    const std::string_view last =
        lineStart == std::string_view::npos ? text : text.substr(lineStart + 1);
    return last.substr(0, 4) == "end\t";
}

} // namespace

std::string journalFolder() {
    std::string state = absoluteEnv("MORWICK_STATE_HOME");
    if (!state.empty())
        return state + "journal/";
    state = absoluteEnv("XDG_STATE_HOME");
    if (state.empty()) {
        state = homeFolder();
        if (state.empty() || state.back() != platform::Separator)
            state += platform::Separator;
        state += ".local/state/";
    }
    return state + "zelbos-morwick/journal/";
}

std::string newBatchId() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm utc{};
    gmtime_r(&now.tv_sec, &utc);
    char buffer[64];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%S", &utc);
    std::snprintf(buffer + length, sizeof buffer - length, ".%09ldZ",
                  static_cast<long>(now.tv_nsec));
    return buffer;
}

std::vector<std::string> batchIds(const std::string& folder) {
    std::vector<std::string> ids;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return ids;
    const std::string_view suffix = BatchSuffix;
    while (const dirent* item = readdir(dir)) {
        const std::string_view name = item->d_name;
        if (name.size() > suffix.size() && name.front() != '.' && endsWith(name, suffix))
            ids.emplace_back(name.substr(0, name.size() - suffix.size()));
    }
    closedir(dir);
    std::sort(ids.begin(), ids.end(), std::greater<>());
    return ids;
}

std::size_t pruneBatches(const std::string& folder, std::size_t keep) {
    const std::vector<std::string> ids = batchIds(folder);
    std::size_t removed = 0;
    for (std::size_t i = keep; i < ids.size(); ++i) {
        const std::string path = folder + ids[i] + BatchSuffix;
        if (hasEndRecord(path) && unlink(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace morwick::journal

#include "journal/JournalFolder.h"

#include "journal/JournalFormat.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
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

bool hasEndRecord(int fd) {
    // The end record is short: the last few kilobytes hold it whole.
    constexpr off_t TailBytes = 4096;
    const off_t size = lseek(fd, 0, SEEK_END);
    if (size <= 0)
        return false;
    const off_t from = size > TailBytes ? size - TailBytes : 0;
    std::string bytes(static_cast<std::size_t>(size - from), '\0');
    const ssize_t got = pread(fd, bytes.data(), bytes.size(), from);
    if (got <= 0 || static_cast<std::size_t>(got) != bytes.size() || bytes.back() != '\n')
        return false;
    bytes.pop_back();
    const std::size_t start = bytes.rfind('\n');
    if (start == std::string::npos && from != 0)
        return false;
    const std::optional<Record> record =
        decodeRecord(std::string_view(bytes).substr(start == std::string::npos ? 0 : start + 1));
    return record && record->type == RecordType::End;
}

std::size_t pruneBatches(const std::string& folder, std::size_t keep) {
    const std::vector<std::string> ids = batchIds(folder);
    std::size_t removed = 0;
    for (std::size_t i = keep; i < ids.size(); ++i) {
        const std::string path = folder + ids[i] + BatchSuffix;
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        const bool ended = hasEndRecord(fd);
        ::close(fd);
        if (ended && unlink(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace morwick::journal

#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string WithSeparator(std::string path) {
    if (path.empty() || path.back() != Separator)
        path += Separator;
    return path;
}

// The folder the program started in, so that a relative $MORWICK_HOME names one folder for the
// whole run even after the current folder has changed.
const std::string& StartFolder() {
    static const std::string folder = [] {
        std::vector<char> buffer(4096);
        while (getcwd(buffer.data(), buffer.size()) == nullptr) {
            if (errno != ERANGE)
                return std::string();
            buffer.resize(buffer.size() * 2);
        }
        return WithSeparator(buffer.data());
    }();
    return folder;
}

std::string HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty())
        return home;
    std::vector<char> buffer(16384);
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr)
        return found->pw_dir;
    return std::string();
}

std::mutex currentMutex;
std::string currentFolder; // where the last successful chdir went; empty after a failure

} // namespace

std::string ProgramFolder() {
    std::string home = Env("MORWICK_HOME");
    if (!home.empty()) {
        if (home.front() != Separator)
            home = StartFolder() + home;
        return WithSeparator(home);
    }
    // A relative $XDG_CONFIG_HOME is invalid by its own rules and is ignored.
    const std::string config = Env("XDG_CONFIG_HOME");
    if (!config.empty() && config.front() == Separator)
        return WithSeparator(config) + "zelbos-morwick/";
    return WithSeparator(HomeFolder()) + ".config/zelbos-morwick/";
}

bool CreateProgramFolder() {
    const std::string folder = ProgramFolder();
    // Each step of the path in turn; only the program's own folder is private to the user.
    for (std::size_t end = folder.find(Separator, 1); end != std::string::npos;
         end = folder.find(Separator, end + 1)) {
        const std::string step = folder.substr(0, end);
        const bool leaf = end + 1 == folder.size();
        if (mkdir(step.c_str(), leaf ? 0700 : 0755) != 0 && errno != EEXIST)
            return false;
    }
    return FolderExists(folder);
}

bool SetExeFolderCurrent() {
    const std::string folder = ProgramFolder();
    std::lock_guard lock(currentMutex);
    // Called after every tag read; the program changes its folder nowhere else, so a repeat of
    // the last successful change is skipped.
    if (folder == currentFolder)
        return true;
    if (chdir(folder.c_str()) != 0) {
        currentFolder.clear();
        return false;
    }
    currentFolder = folder;
    return true;
}

} // namespace platform

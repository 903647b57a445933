#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace morwick::platform {

namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string withSeparator(std::string path) {
    if (path.empty() || path.back() != Separator)
        path += Separator;
    return path;
}

// The folder the program started in, so that a relative $MORWICK_HOME names one folder for the
// whole run even after the current folder has changed.
const std::string& startFolder() {
    static const std::string folder = [] {
        std::vector<char> buffer(4096);
        while (getcwd(buffer.data(), buffer.size()) == nullptr) {
            if (errno != ERANGE)
                return std::string();
            buffer.resize(buffer.size() * 2);
        }
        return withSeparator(buffer.data());
    }();
    return folder;
}

std::string homeFolder() {
    std::string home = env("HOME");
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
std::string failedFolder;  // where the last chdir failed; empty once createProgramFolder succeeds

// The environment's values that programFolder is made from, and the folder they gave, so that
// the call after every tag read builds no strings.
struct FolderInputs {
    bool valid = false;
    bool hasMorwickHome = false;
    std::string morwickHome;
    bool hasConfig = false;
    std::string config;
    bool hasHome = false;
    std::string home;
    std::string folder;
};
FolderInputs lastInputs; // under currentMutex

bool sameValue(bool has, const std::string& value, const char* now) {
    return now != nullptr ? has && value == now : !has;
}

void remember(bool& has, std::string& value, const char* now) {
    has = now != nullptr;
    value = now != nullptr ? now : "";
}

// programFolder, built again only when one of the values it depends on has changed. Only the
// values it reads count: with $MORWICK_HOME set, the others are not read.
const std::string& programFolderLocked() {
    const char* morwickHome = std::getenv("MORWICK_HOME");
    const bool fromMorwickHome = morwickHome != nullptr && *morwickHome != 0;
    const char* config = fromMorwickHome ? nullptr : std::getenv("XDG_CONFIG_HOME");
    const bool fromConfig = config != nullptr && *config == Separator;
    const char* home = fromMorwickHome || fromConfig ? nullptr : std::getenv("HOME");
    FolderInputs& last = lastInputs;
    if (last.valid && sameValue(last.hasMorwickHome, last.morwickHome, morwickHome) &&
        (fromMorwickHome || (sameValue(last.hasConfig, last.config, config) &&
                             (fromConfig || sameValue(last.hasHome, last.home, home)))))
        return last.folder;
    remember(last.hasMorwickHome, last.morwickHome, morwickHome);
    remember(last.hasConfig, last.config, config);
    remember(last.hasHome, last.home, home);
    last.folder = programFolder();
    last.valid = true;
    return last.folder;
}

} // namespace

std::string programFolder() {
    std::string home = env("MORWICK_HOME");
    if (!home.empty()) {
        if (home.front() != Separator)
            home = startFolder() + home;
        return withSeparator(home);
    }
    // A relative $XDG_CONFIG_HOME is invalid by its own rules and is ignored.
    const std::string config = env("XDG_CONFIG_HOME");
    if (!config.empty() && config.front() == Separator)
        return withSeparator(config) + "zelbos-morwick/";
    return withSeparator(homeFolder()) + ".config/zelbos-morwick/";
}

bool createProgramFolder() {
    const std::string folder = programFolder();
    // Each step of the path in turn; only the program's own folder is private to the user.
    for (std::size_t end = folder.find(Separator, 1); end != std::string::npos;
         end = folder.find(Separator, end + 1)) {
        const std::string step = folder.substr(0, end);
        const bool leaf = end + 1 == folder.size();
        if (mkdir(step.c_str(), leaf ? 0700 : 0755) != 0 && errno != EEXIST)
            return false;
    }
    if (!folderExists(folder))
        return false;
    // The folder is there now: setExeFolderCurrent may try it again.
    std::lock_guard lock(currentMutex);
    failedFolder.clear();
    return true;
}

bool setExeFolderCurrent() {
    std::lock_guard lock(currentMutex);
    const std::string& folder = programFolderLocked();
    // Called after every tag read; the program changes its folder nowhere else, so a repeat of
    // the last successful change is skipped, and so is a repeat of the last failure until the
    // program creates its folder: a list of files added without a program folder would
    // otherwise try once per file.
    if (folder == currentFolder)
        return true;
    if (folder == failedFolder)
        return false;
    if (chdir(folder.c_str()) != 0) {
        currentFolder.clear();
        failedFolder = folder;
        return false;
    }
    currentFolder = folder;
    failedFolder.clear();
    return true;
}

} // namespace morwick::platform

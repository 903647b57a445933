#include "cli/PathArguments.h"

#include "cli/CliOptions.h"
#include "platform/FileSystem.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

namespace morwick::cli {

namespace {

std::optional<std::string> realPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                         &std::free);
    if (!resolved)
        return std::nullopt;
    return std::string(resolved.get());
}

std::string withSeparator(std::string folder) {
    if (folder.empty() || folder.back() != platform::Separator)
        folder += platform::Separator;
    return folder;
}

// The folder part is resolved, the file's own name is kept: renaming a link must rename the
// link, not the file it points to.
std::optional<std::string> canonicalFile(const std::string& path) {
    std::string parent = ".";
    std::string name = path;
    const std::size_t slash = path.rfind(platform::Separator);
    if (slash != std::string::npos) {
        parent = slash == 0 ? std::string(1, platform::Separator) : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
    const std::optional<std::string> folder = realPath(parent);
    if (!folder || name.empty())
        return std::nullopt;
    return withSeparator(*folder) + name;
}

} // namespace

AddRequests resolvePaths(const std::vector<std::string>& paths) {
    AddRequests result;
    for (const std::string& path : paths) {
        std::optional<std::string> canonical;
        const bool isFolder = platform::folderExists(path);
        if (isFolder) {
            canonical = realPath(path);
            if (canonical)
                canonical = withSeparator(*canonical);
        } else if (platform::fileExists(path)) {
            canonical = canonicalFile(path);
        }
        if (!canonical) {
            result.error = "morwick-cli: no such file or folder '" + quoteForMessage(path) + "'";
            result.requests.clear();
            return result;
        }
        result.requests.push_back({isFolder, text::fromUtf8(*canonical)});
    }
    return result;
}

} // namespace morwick::cli

#include "cli/PathArguments.h"

#include "cli/CliOptions.h"
#include "platform/FileSystem.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

std::optional<std::string> RealPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                         &std::free);
    if (!resolved)
        return std::nullopt;
    return std::string(resolved.get());
}

std::string WithSeparator(std::string folder) {
    if (folder.empty() || folder.back() != platform::Separator)
        folder += platform::Separator;
    return folder;
}

// The folder part is resolved, the file's own name is kept: renaming a link must rename the
// link, not the file it points to.
std::optional<std::string> CanonicalFile(const std::string& path) {
    std::string parent = ".";
    std::string name = path;
    const std::size_t slash = path.rfind(platform::Separator);
    if (slash != std::string::npos) {
        parent = slash == 0 ? std::string(1, platform::Separator) : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
    const std::optional<std::string> folder = RealPath(parent);
    if (!folder || name.empty())
        return std::nullopt;
    return WithSeparator(*folder) + name;
}

} // namespace

TAddRequests ResolvePaths(const std::vector<std::string>& paths) {
    TAddRequests result;
    for (const std::string& path : paths) {
        std::optional<std::string> canonical;
        const bool isFolder = platform::FolderExists(path);
        if (isFolder) {
            canonical = RealPath(path);
            if (canonical)
                canonical = WithSeparator(*canonical);
        } else if (platform::FileExists(path)) {
            canonical = CanonicalFile(path);
        }
        if (!canonical) {
            result.Error = "morwick-cli: no such file or folder '" + QuoteForMessage(path) + "'";
            result.Requests.clear();
            return result;
        }
        result.Requests.push_back({isFolder, FromUtf8(*canonical)});
    }
    return result;
}

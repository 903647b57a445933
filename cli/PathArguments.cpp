#include "cli/PathArguments.h"

#include "cli/CliOptions.h"
#include "platform/FileSystem.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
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

// Why stat found nothing: not there at all, or there but out of reach ("permission denied"),
// as strerror says it, in the message's lower case.
std::string notThereReason(int error) {
    if (error == 0 || error == ENOENT || error == ENOTDIR)
        return "no such file or folder";
    std::string reason = std::strerror(error);
    if (!reason.empty())
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

} // namespace

AddRequests resolvePaths(const std::vector<std::string>& paths) {
    AddRequests result;
    for (const std::string& path : paths) {
        std::optional<std::string> canonical;
        const platform::PathState state = platform::pathState(path);
        const bool isFolder = state.isFolder;
        if (isFolder) {
            canonical = realPath(path);
            if (canonical)
                canonical = withSeparator(*canonical);
        } else if (state.exists) {
            canonical = canonicalFile(path);
        }
        if (!canonical) {
            // There, but realpath could not follow it: its errno tells why.
            const int error = state.exists ? errno : state.error;
            result.error =
                "morwick-cli: " + notThereReason(error) + " '" + quoteForMessage(path) + "'";
            result.requests.clear();
            return result;
        }
        result.requests.push_back({isFolder, text::fromUtf8(*canonical)});
    }
    return result;
}

} // namespace morwick::cli

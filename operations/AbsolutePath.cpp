#include "operations/AbsolutePath.h"

#include "text/TextTools.h"

#include <filesystem>
#include <system_error>

TText AbsolutePath(const TText& path) {
    if (path.empty() || path.front() == PathSeparator)
        return path;
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error)
        return path;
    return IncludeSlash(FromUtf8(current.native())) + path;
}

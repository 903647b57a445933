#include "operations/AbsolutePath.h"

#include "text/TextTools.h"

#include <filesystem>
#include <system_error>

namespace morwick::operations {

Text absolutePath(const Text& path) {
    if (path.empty() || path.front() == text::PathSeparator)
        return path;
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error)
        return path;
    return text::includeSlash(text::fromUtf8(current.native())) + path;
}

} // namespace morwick::operations

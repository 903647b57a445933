#include "platform/TextLines.h"

namespace morwick::platform {

std::vector<std::string> splitLines(std::string_view contents) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const char c = contents[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.emplace_back(contents.substr(start, i - start));
        if (c == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < contents.size())
        lines.emplace_back(contents.substr(start));
    return lines;
}

std::string joinLinesCrLf(const std::vector<std::string>& lines) {
    std::string contents;
    for (const auto& line : lines) {
        contents += line;
        contents += "\r\n";
    }
    return contents;
}

ReadFileResult readTextLines(const std::string& path, std::vector<std::string>& lines) {
    std::string contents;
    const ReadFileResult result = readFileContents(path, contents);
    lines = result == ReadFileResult::Ok ? splitLines(contents) : std::vector<std::string>();
    return result;
}

bool writeTextLines(const std::string& path, const std::vector<std::string>& lines) {
    return replaceOwnFile(path, joinLinesCrLf(lines));
}

} // namespace morwick::platform

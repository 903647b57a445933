#include "platform/TextLines.h"

namespace platform {

std::vector<std::string> SplitLines(std::string_view contents) {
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

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    std::string contents;
    for (const auto& line : lines) {
        contents += line;
        contents += "\r\n";
    }
    return contents;
}

TReadFileResult ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
    std::string contents;
    const TReadFileResult result = ReadFileContents(path, contents);
    lines = result == TReadFileResult::Ok ? SplitLines(contents) : std::vector<std::string>();
    return result;
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
    return ReplaceOwnFile(path, JoinLinesCrLf(lines));
}

} // namespace platform

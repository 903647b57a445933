#include "platform/IniFile.h"

#include "platform/FileContents.h"

namespace platform {

namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(Blanks);
    return text.substr(first, last - first + 1);
}

char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The name of a section header line, or nothing for any other line.
std::optional<std::string_view> HeaderName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    return Trim(line.substr(0, line.find(']')));
}

// "[name]", appended piece by piece: GCC 12 warns of a false overlap in "[" + std::string.
std::string SectionHeader(std::string_view name) {
    std::string header;
    header.reserve(name.size() + 2);
    header += '[';
    header += name;
    header += ']';
    return header;
}

} // namespace

bool TIniFile::Load(const std::string& path) {
    path_ = path;
    std::string contents;
    const TReadFileResult result = ReadFileContents(path, contents);
    loaded_ = result == TReadFileResult::Ok || result == TReadFileResult::Missing;
    LoadContents(result == TReadFileResult::Ok ? std::string_view(contents) : std::string_view());
    return loaded_;
}

void TIniFile::LoadContents(std::string_view contents) {
    lines_.clear();
    // One character, not a literal copied in: GCC 12 sees a false overlap in the latter.
    lineEnd_.assign(1, '\n');
    bool endSeen = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        if (contents[i] != '\r' && contents[i] != '\n')
            continue;
        const std::size_t endLength =
            contents[i] == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n' ? 2 : 1;
        TLine line{std::string(contents.substr(start, i - start)),
                   std::string(contents.substr(i, endLength))};
        if (!endSeen) {
            lineEnd_ = line.End;
            endSeen = true;
        }
        lines_.push_back(std::move(line));
        i += endLength - 1;
        start = i + 1;
    }
    if (start < contents.size())
        lines_.push_back({std::string(contents.substr(start)), std::string()});
}

std::optional<std::size_t> TIniFile::FindSection(std::string_view section) const {
    const std::string_view wanted = Trim(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string_view text = lines_[i].Text;
        if (i == 0 && text.starts_with(Utf8Bom))
            text.remove_prefix(Utf8Bom.size());
        const auto name = HeaderName(text);
        if (name && SameName(*name, wanted))
            return i;
    }
    return std::nullopt;
}

std::size_t TIniFile::SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && !HeaderName(lines_[i].Text))
        ++i;
    return i;
}

std::optional<TIniFile::TKeyLine> TIniFile::FindKey(std::size_t header,
                                                    std::string_view key) const {
    const std::string_view wanted = Trim(key);
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const std::string_view text = lines_[i].Text;
        const std::string_view trimmed = Trim(text);
        if (trimmed.empty() || trimmed.front() == ';')
            continue;
        const auto equals = text.find('=');
        if (equals == std::string_view::npos)
            continue;
        if (SameName(Trim(text.substr(0, equals)), wanted))
            return TKeyLine{i, equals + 1};
    }
    return std::nullopt;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
    const auto header = FindSection(section);
    if (!header)
        return std::string(def);
    const auto found = FindKey(*header, key);
    if (!found)
        return std::string(def);
    return std::string(Trim(std::string_view(lines_[found->Line].Text).substr(found->ValueStart)));
}

bool TIniFile::HasKey(std::string_view section, std::string_view key) const {
    const auto header = FindSection(section);
    return header && FindKey(*header, key);
}

void TIniFile::InsertLine(std::size_t at, std::string text) {
    // The line before gets a line end if it was the file's last and had none.
    if (at > 0 && lines_[at - 1].End.empty())
        lines_[at - 1].End = lineEnd_;
    // In a file of mixed line ends a CR and an LF may meet across the new line: an empty line
    // after a CR, or a CR before an empty LF line. They would read back as one CR LF and the
    // empty line would be gone, so the new line ends in CR LF there.
    std::string end = lineEnd_;
    const bool afterCr = at > 0 && lines_[at - 1].End.ends_with('\r');
    const bool beforeEmptyLf =
        at < lines_.size() && lines_[at].Text.empty() && lines_[at].End.starts_with('\n');
    if ((text.empty() && afterCr && end.starts_with('\n')) ||
        (end.ends_with('\r') && beforeEmptyLf))
        end.assign("\r\n");
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  TLine{std::move(text), std::move(end)});
}

bool TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view name = Trim(section);
    const std::string_view keyName = Trim(key);
    if (name.empty() || keyName.empty() || HasLineBreak(section) || HasLineBreak(key) ||
        HasLineBreak(value) || name.find(']') != std::string_view::npos ||
        keyName.find('=') != std::string_view::npos || keyName.front() == '[' ||
        keyName.front() == ';')
        return false;

    const std::string keyLine = std::string(keyName) + "=" + std::string(value);
    const auto header = FindSection(name);
    if (!header) {
        if (!lines_.empty() && !Trim(lines_.back().Text).empty())
            InsertLine(lines_.size(), std::string());
        InsertLine(lines_.size(), SectionHeader(name));
        InsertLine(lines_.size(), keyLine);
        return true;
    }
    if (const auto found = FindKey(*header, keyName)) {
        // Only the value changes; the key's spelling and spacing stay as the file has them.
        std::string& text = lines_[found->Line].Text;
        text = text.substr(0, found->ValueStart) + std::string(value);
        return true;
    }
    // After the section's last line that is not blank, so a blank line before the next
    // section stays where it was.
    std::size_t at = SectionEnd(*header);
    while (at > *header + 1 && Trim(lines_[at - 1].Text).empty())
        --at;
    InsertLine(at, keyLine);
    return true;
}

std::string TIniFile::Contents() const {
    std::string contents;
    for (const auto& line : lines_) {
        contents += line.Text;
        contents += line.End;
    }
    return contents;
}

bool TIniFile::Save() const {
    return loaded_ && ReplaceOwnFile(path_, Contents());
}

std::string ReadIniString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view def) {
    TIniFile ini;
    ini.Load(path);
    return ini.ReadString(section, key, def);
}

bool WriteIniString(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value) {
    TIniFile ini;
    return ini.Load(path) && ini.WriteString(section, key, value) && ini.Save();
}

} // namespace platform

#include "platform/IniFile.h"

#include "platform/FileContents.h"

namespace morwick::platform {

namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(Blanks);
    return text.substr(first, last - first + 1);
}

char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    return true;
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The name of a section header line, or nothing for any other line.
std::optional<std::string_view> headerName(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    return trim(line.substr(0, line.find(']')));
}

// "[name]", appended piece by piece: GCC 12 warns of a false overlap in "[" + std::string.
std::string sectionHeader(std::string_view name) {
    std::string header;
    header.reserve(name.size() + 2);
    header += '[';
    header += name;
    header += ']';
    return header;
}

} // namespace

bool IniFile::load(const std::string& path) {
    m_path = path;
    std::string contents;
    const ReadFileResult result = readFileContents(path, contents);
    m_loaded = result == ReadFileResult::Ok || result == ReadFileResult::Missing;
    loadContents(result == ReadFileResult::Ok ? std::string_view(contents) : std::string_view());
    return m_loaded;
}

void IniFile::loadContents(std::string_view contents) {
    m_lines.clear();
    // One character, not a literal copied in: GCC 12 sees a false overlap in the latter.
    m_lineEnd.assign(1, '\n');
    bool endSeen = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        if (contents[i] != '\r' && contents[i] != '\n')
            continue;
        const std::size_t endLength =
            contents[i] == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n' ? 2 : 1;
        Line line{std::string(contents.substr(start, i - start)),
                  std::string(contents.substr(i, endLength))};
        if (!endSeen) {
            m_lineEnd = line.end;
            endSeen = true;
        }
        m_lines.push_back(std::move(line));
        i += endLength - 1;
        start = i + 1;
    }
    if (start < contents.size())
        m_lines.push_back({std::string(contents.substr(start)), std::string()});
}

std::optional<std::size_t> IniFile::findSection(std::string_view section) const {
    const std::string_view wanted = trim(section);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        std::string_view text = m_lines[i].text;
        if (i == 0 && text.starts_with(Utf8Bom))
            text.remove_prefix(Utf8Bom.size());
        const auto name = headerName(text);
        if (name && sameName(*name, wanted))
            return i;
    }
    return std::nullopt;
}

std::size_t IniFile::sectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < m_lines.size() && !headerName(m_lines[i].text))
        ++i;
    return i;
}

std::optional<IniFile::KeyLine> IniFile::findKey(std::size_t header, std::string_view key) const {
    const std::string_view wanted = trim(key);
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const std::string_view text = m_lines[i].text;
        const std::string_view trimmed = trim(text);
        if (trimmed.empty() || trimmed.front() == ';')
            continue;
        const auto equals = text.find('=');
        if (equals == std::string_view::npos)
            continue;
        if (sameName(trim(text.substr(0, equals)), wanted))
            return KeyLine{i, equals + 1};
    }
    return std::nullopt;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    const auto header = findSection(section);
    if (!header)
        return std::string(def);
    const auto found = findKey(*header, key);
    if (!found)
        return std::string(def);
    return std::string(trim(std::string_view(m_lines[found->line].text).substr(found->valueStart)));
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const {
    const auto header = findSection(section);
    return header && findKey(*header, key);
}

void IniFile::insertLine(std::size_t at, std::string text) {
    // The line before gets a line end if it was the file's last and had none.
    if (at > 0 && m_lines[at - 1].end.empty())
        m_lines[at - 1].end = m_lineEnd;
    // In a file of mixed line ends a CR and an LF may meet across the new line: an empty line
    // after a CR, or a CR before an empty LF line. They would read back as one CR LF and the
    // empty line would be gone, so the new line ends in CR LF there.
    std::string end = m_lineEnd;
    const bool afterCr = at > 0 && m_lines[at - 1].end.ends_with('\r');
    const bool beforeEmptyLf =
        at < m_lines.size() && m_lines[at].text.empty() && m_lines[at].end.starts_with('\n');
    if ((text.empty() && afterCr && end.starts_with('\n')) ||
        (end.ends_with('\r') && beforeEmptyLf))
        end.assign("\r\n");
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at),
                   Line{std::move(text), std::move(end)});
}

bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view name = trim(section);
    const std::string_view keyName = trim(key);
    if (name.empty() || keyName.empty() || hasLineBreak(section) || hasLineBreak(key) ||
        hasLineBreak(value) || name.find(']') != std::string_view::npos ||
        keyName.find('=') != std::string_view::npos || keyName.front() == '[' ||
        keyName.front() == ';')
        return false;

    const std::string keyLine = std::string(keyName) + "=" + std::string(value);
    const auto header = findSection(name);
    if (!header) {
        if (!m_lines.empty() && !trim(m_lines.back().text).empty())
            insertLine(m_lines.size(), std::string());
        insertLine(m_lines.size(), sectionHeader(name));
        insertLine(m_lines.size(), keyLine);
        return true;
    }
    if (const auto found = findKey(*header, keyName)) {
        // Only the value changes; the key's spelling and spacing stay as the file has them.
        std::string& text = m_lines[found->line].text;
        text = text.substr(0, found->valueStart) + std::string(value);
        return true;
    }
    // After the section's last line that is not blank, so a blank line before the next
    // section stays where it was.
    std::size_t at = sectionEnd(*header);
    while (at > *header + 1 && trim(m_lines[at - 1].text).empty())
        --at;
    insertLine(at, keyLine);
    return true;
}

std::string IniFile::contents() const {
    std::string contents;
    for (const auto& line : m_lines) {
        contents += line.text;
        contents += line.end;
    }
    return contents;
}

bool IniFile::save() const {
    return m_loaded && replaceOwnFile(m_path, contents());
}

std::string readIniString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view def) {
    IniFile ini;
    ini.load(path);
    return ini.readString(section, key, def);
}

bool writeIniString(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value) {
    IniFile ini;
    return ini.load(path) && ini.writeString(section, key, value) && ini.save();
}

} // namespace morwick::platform

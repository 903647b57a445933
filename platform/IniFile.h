#pragma once

// INI files read and written key by key, as GetPrivateProfileString and
// WritePrivateProfileString do: section and key names are matched without regard to ASCII
// case, a missing key reads as the default, a write adds what is missing and keeps every other
// line of the file as it was. Saving replaces the file atomically, so a crash never leaves
// half of one.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morwick::platform {

// One file loaded once, changed key by key in memory and saved once.
class IniFile {
public:
    // A missing file loads as an empty one. False when a file is there that cannot be read: it
    // is then never saved over, so its contents are not lost.
    bool load(const std::string& path);
    // The lines of contents, as Load takes them from a file. The path stays that of the last
    // Load, so that Save still writes only to a file that loaded.
    void loadContents(std::string_view contents);

    // The value of key in the first section of that name, or def. Names and values are
    // trimmed of surrounding blanks; lines beginning with ";" are comments.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    bool hasKey(std::string_view section, std::string_view key) const;

    // Sets the first such key of the first such section, adding the section at the end of the
    // file and the key after its section's last line where missing. False, and nothing
    // changed, for an empty name, a line break anywhere, a section name holding "]" or a key
    // that would not read back as the same key ("=", a leading "[" or ";").
    bool writeString(std::string_view section, std::string_view key, std::string_view value);

    // Writes the lines to the loaded path. False after a failed Load or when writing fails.
    bool save() const;

    // The file as Save would write it.
    std::string contents() const;

private:
    struct Line {
        std::string text;
        std::string end; // the line end as found; empty for a last line without one
    };
    struct KeyLine {
        std::size_t line;
        std::size_t valueStart; // just after the "="
    };

    std::optional<std::size_t> findSection(std::string_view section) const;
    // The section's key, searched from the line after its header to the next header.
    std::optional<KeyLine> findKey(std::size_t header, std::string_view key) const;
    std::size_t sectionEnd(std::size_t header) const;
    void insertLine(std::size_t at, std::string text);

    std::string m_path;
    bool m_loaded = false;
    std::vector<Line> m_lines;
    std::string m_lineEnd = "\n"; // for new lines: the file's own, else the platform's
};

// Key by key on a file: load, read or write one key, save.
std::string readIniString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view def);
bool writeIniString(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value);

} // namespace morwick::platform

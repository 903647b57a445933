// The option file reader on any contents, with any writes: loading and taking the contents
// back gives the same bytes; reading any key never fails; a write that is refused changes
// nothing; a write that is taken reads back as written (its value without surrounding blanks,
// as every value reads), before and after the contents are loaded again, leaves every other key
// as it read and every other line as it was.
//
// Input: the length of the contents (two bytes, low first), the contents, then NUL-separated
// fields in threes: section, key and value of a write.

#include "FuzzInput.h"
#include "platform/IniFile.h"
#include "platform/TextLines.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t MaxWrites = 16;
constexpr std::size_t MaxNames = 12;
// Defaults that no value can read as: a value never holds a line break.
constexpr std::string_view DefaultA = "\n-a-";
constexpr std::string_view DefaultB = "\n-b-";

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool SameFolded(std::string_view a, std::string_view b) {
    a = TrimBlanks(a);
    b = TrimBlanks(b);
    if (a.size() != b.size())
        return false;
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

struct TProbe {
    std::string Section;
    std::string Key;
};

// Section and key names as they appear in the contents: every header with every key.
std::vector<TProbe> ProbesOf(std::string_view contents) {
    std::vector<std::string> sections;
    std::vector<std::string> keys;
    for (const std::string& line : platform::SplitLines(contents)) {
        const std::string_view trimmed = TrimBlanks(line);
        if (!trimmed.empty() && trimmed.front() == '[') {
            if (sections.size() < MaxNames)
                sections.emplace_back(trimmed.substr(1, trimmed.find(']') - 1));
        } else if (const auto equals = line.find('='); equals != std::string::npos) {
            if (keys.size() < MaxNames)
                keys.push_back(line.substr(0, equals));
        }
    }
    std::vector<TProbe> probes;
    for (const std::string& section : sections)
        for (const std::string& key : keys)
            probes.push_back({section, key});
    return probes;
}

// Reads a key, checking that it reads the same whatever the default unless it is missing.
std::string Read(const platform::TIniFile& ini, const TProbe& probe) {
    const std::string a = ini.ReadString(probe.Section, probe.Key, DefaultA);
    const std::string b = ini.ReadString(probe.Section, probe.Key, DefaultB);
    const bool has = ini.HasKey(probe.Section, probe.Key);
    FUZZ_CHECK(has ? a == b : (a == DefaultA && b == DefaultB));
    FUZZ_CHECK(a.find_first_of("\r\n") == std::string::npos || !has);
    return has ? a : std::string(DefaultA);
}

// The old lines stay, in order, among the new ones.
bool KeepsLines(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    std::size_t j = 0;
    for (const std::string& line : before) {
        while (j < after.size() && after[j] != line)
            ++j;
        if (j == after.size())
            return false;
        ++j;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::TFieldReader input(fuzz::Bytes(data, size));
    const std::size_t length = input.Byte() | static_cast<std::size_t>(input.Byte()) << 8;
    const std::string contents(input.Take(length));

    platform::TIniFile ini;
    ini.LoadContents(contents);
    FUZZ_CHECK(ini.Contents() == contents);
    // Nothing was loaded from a file, so there is nothing to save to.
    FUZZ_CHECK(!ini.Save());

    std::vector<TProbe> probes = ProbesOf(contents);
    struct TWrite {
        TProbe Probe;
        std::string Value;
    };
    std::vector<TWrite> writes;
    while (!input.Empty() && writes.size() < MaxWrites) {
        TWrite write;
        write.Probe.Section = input.Field();
        write.Probe.Key = input.Field();
        write.Value = input.Field();
        probes.push_back(write.Probe);
        writes.push_back(std::move(write));
    }
    for (const TProbe& probe : probes)
        Read(ini, probe);

    for (const TWrite& write : writes) {
        const std::string before = ini.Contents();
        std::vector<std::string> values;
        for (const TProbe& probe : probes)
            values.push_back(Read(ini, probe));
        const bool had = ini.HasKey(write.Probe.Section, write.Probe.Key);

        if (!ini.WriteString(write.Probe.Section, write.Probe.Key, write.Value)) {
            FUZZ_CHECK(ini.Contents() == before);
            continue;
        }
        const std::string wanted(TrimBlanks(write.Value));
        FUZZ_CHECK(Read(ini, write.Probe) == wanted);
        const std::string after = ini.Contents();
        ini.LoadContents(after);
        FUZZ_CHECK(ini.Contents() == after);
        FUZZ_CHECK(Read(ini, write.Probe) == wanted);
        for (std::size_t i = 0; i < probes.size(); ++i) {
            const TProbe& probe = probes[i];
            if (SameFolded(probe.Section, write.Probe.Section) &&
                SameFolded(probe.Key, write.Probe.Key))
                continue;
            FUZZ_CHECK(Read(ini, probe) == values[i]);
        }
        const std::vector<std::string> oldLines = platform::SplitLines(before);
        const std::vector<std::string> newLines = platform::SplitLines(after);
        if (had) {
            // Only the key's own line changed.
            FUZZ_CHECK(oldLines.size() == newLines.size());
            std::size_t changed = 0;
            for (std::size_t i = 0; i < oldLines.size(); ++i)
                changed += oldLines[i] != newLines[i] ? 1 : 0;
            FUZZ_CHECK(changed <= 1);
        } else {
            FUZZ_CHECK(newLines.size() > oldLines.size());
            FUZZ_CHECK(newLines.size() <= oldLines.size() + 3);
            FUZZ_CHECK(KeepsLines(oldLines, newLines));
        }
    }
    return 0;
}

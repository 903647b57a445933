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

using namespace morwick;
using namespace morwick::platform;

namespace {

constexpr std::size_t MaxWrites = 16;
constexpr std::size_t MaxNames = 12;
// Defaults that no value can read as: a value never holds a line break.
constexpr std::string_view DefaultA = "\n-a-";
constexpr std::string_view DefaultB = "\n-b-";

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool sameFolded(std::string_view a, std::string_view b) {
    a = trimBlanks(a);
    b = trimBlanks(b);
    if (a.size() != b.size())
        return false;
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

struct Probe {
    std::string section;
    std::string key;
};

// Section and key names as they appear in the contents: every header with every key.
std::vector<Probe> probesOf(std::string_view contents) {
    std::vector<std::string> sections;
    std::vector<std::string> keys;
    for (const std::string& line : platform::splitLines(contents)) {
        const std::string_view trimmed = trimBlanks(line);
        if (!trimmed.empty() && trimmed.front() == '[') {
            if (sections.size() < MaxNames)
                sections.emplace_back(trimmed.substr(1, trimmed.find(']') - 1));
        } else if (const auto equals = line.find('='); equals != std::string::npos) {
            if (keys.size() < MaxNames)
                keys.push_back(line.substr(0, equals));
        }
    }
    std::vector<Probe> probes;
    for (const std::string& section : sections)
        for (const std::string& key : keys)
            probes.push_back({section, key});
    return probes;
}

// Reads a key, checking that it reads the same whatever the default unless it is missing.
std::string read(const platform::IniFile& ini, const Probe& probe) {
    const std::string a = ini.readString(probe.section, probe.key, DefaultA);
    const std::string b = ini.readString(probe.section, probe.key, DefaultB);
    const bool has = ini.hasKey(probe.section, probe.key);
    FUZZ_CHECK(has ? a == b : (a == DefaultA && b == DefaultB));
    FUZZ_CHECK(a.find_first_of("\r\n") == std::string::npos || !has);
    return has ? a : std::string(DefaultA);
}

// The old lines stay, in order, among the new ones.
bool keepsLines(const std::vector<std::string>& before, const std::vector<std::string>& after) {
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
    fuzz::FieldReader input(fuzz::bytes(data, size));
    const std::size_t length = input.byte() | static_cast<std::size_t>(input.byte()) << 8;
    const std::string contents(input.take(length));

    platform::IniFile ini;
    ini.loadContents(contents);
    FUZZ_CHECK(ini.contents() == contents);
    // Nothing was loaded from a file, so there is nothing to save to.
    FUZZ_CHECK(!ini.save());

    std::vector<Probe> probes = probesOf(contents);
    struct Write {
        Probe probe;
        std::string value;
    };
    std::vector<Write> writes;
    while (!input.empty() && writes.size() < MaxWrites) {
        Write write;
        write.probe.section = input.field();
        write.probe.key = input.field();
        write.value = input.field();
        probes.push_back(write.probe);
        writes.push_back(std::move(write));
    }
    for (const Probe& theProbe : probes)
        read(ini, theProbe);

    for (const Write& write : writes) {
        const std::string before = ini.contents();
        std::vector<std::string> values;
        for (const Probe& theProbe : probes)
            values.push_back(read(ini, theProbe));
        const bool had = ini.hasKey(write.probe.section, write.probe.key);

        if (!ini.writeString(write.probe.section, write.probe.key, write.value)) {
            FUZZ_CHECK(ini.contents() == before);
            continue;
        }
        const std::string wanted(trimBlanks(write.value));
        FUZZ_CHECK(read(ini, write.probe) == wanted);
        const std::string after = ini.contents();
        ini.loadContents(after);
        FUZZ_CHECK(ini.contents() == after);
        FUZZ_CHECK(read(ini, write.probe) == wanted);
        for (std::size_t i = 0; i < probes.size(); ++i) {
            const Probe& theProbe = probes[i];
            if (sameFolded(theProbe.section, write.probe.section) &&
                sameFolded(theProbe.key, write.probe.key))
                continue;
            FUZZ_CHECK(read(ini, theProbe) == values[i]);
        }
        const std::vector<std::string> oldLines = platform::splitLines(before);
        const std::vector<std::string> newLines = platform::splitLines(after);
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
            FUZZ_CHECK(keepsLines(oldLines, newLines));
        }
    }
    return 0;
}

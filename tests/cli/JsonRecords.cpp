#include "cli/JsonRecords.h"

#include <gtest/gtest.h>
#include <sstream>

namespace cli_test {

namespace {

// One line per entry: its texts as the hex of their bytes, the numbers as they are.
constexpr const char* JsonToHex = R"(
import json, sys
keys = ['before', 'error', 'folder', 'name', 'original', 'report', 'size', 'state']
for entry in json.loads(sys.stdin.buffer.read().decode('utf-8')):
    assert sorted(entry) == keys, entry
    texts = [entry[k].encode('utf-8', 'surrogateescape').hex() or '-'
             for k in ('folder', 'original', 'name', 'report', 'before')]
    print(' '.join(texts + [str(entry['size']), str(entry['state'])]))
)";

std::string fromHex(const std::string& hex) {
    std::string bytes;
    if (hex == "-")
        return bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

} // namespace

std::vector<Record> parseJsonRecords(const std::string& json) {
    ProcessOptions input;
    input.input = json;
    const ProcessResult parsed = runProgram("python3", {"-c", JsonToHex}, input);
    EXPECT_EQ(parsed.exitCode, 0) << parsed.err << json;
    std::vector<Record> records;
    for (const std::string& line : lines(parsed.out)) {
        std::vector<std::string> fields;
        std::istringstream words(line);
        for (std::string word; words >> word;)
            fields.push_back(word);
        if (fields.size() != 7) {
            ADD_FAILURE() << "not seven fields: " << line;
            continue;
        }
        records.push_back({fromHex(fields[0]), fromHex(fields[1]), fromHex(fields[2]), fields[5],
                           fromHex(fields[3]), fields[6], fromHex(fields[4])});
    }
    return records;
}

} // namespace cli_test

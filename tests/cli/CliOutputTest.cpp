// The output keeps every byte of a name: the JSON is accepted by a real parser (Python's) and
// gives the bytes back, the plain lines unescape to them, and a rename on disk keeps them.

#include "cli/CliFixture.h"

namespace cli_test {
namespace {

// Names a Linux folder may hold: anything but "/" and NUL.
const std::vector<std::string> AwkwardNames = {
    "q\"uote.txt",
    "back\\slash.txt",
    "tab\there.txt",
    "line\nfeed.txt",
    "cr\rreturn.txt",
    "ctl\x01\x1f\x7f.txt",
    "lone \xff\xfe bytes.txt",
    "latin1 \xe9t\xe9.txt",
    "cut \xe2\x82.txt",
    "surrogate \xed\xb2\x80.txt",
    "fine \xc3\xa9 \xe2\x98\x83 \xf0\x9d\x84\x9e.txt",
    "separator \xe2\x80\xa8.txt",
    "\\udcff looks escaped.txt",
    // C1 controls: CSI (U+009B) starts a terminal command, NEL (U+0085) ends a line.
    "c1 \xc2\23331m red \xc2\x85 \xc2\x80\xc2\x9f.txt",
};

// A C1 control character written as UTF-8: 0xc2 and a byte from 0x80 to 0x9f.
bool holdsC1Control(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) == 0xc2 &&
            static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9f)
            return true;
    return false;
}
const std::string AwkwardFolder = "dir \xff\"\t\\/";

// Reads the JSON strictly (UTF-8, no raw control characters) and prints each entry's fields,
// texts as the hex of their bytes.
constexpr const char* JsonToHex = R"(
import json, sys
data = json.loads(sys.stdin.buffer.read().decode('utf-8'))
assert isinstance(data, list)
for entry in data:
    assert sorted(entry) == ['before', 'error', 'folder', 'name', 'original', 'report', 'size',
                             'state'], entry
    assert entry['error'] == '', entry
    texts = [entry[k].encode('utf-8', 'surrogateescape').hex()
             for k in ('folder', 'original', 'name', 'report', 'before')]
    print(' '.join(texts + [str(entry['size']), str(entry['state'])]))
)";

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string theHex;
    for (unsigned char byte : bytes) {
        theHex += digits[byte >> 4];
        theHex += digits[byte & 15];
    }
    return theHex;
}

std::string size(const std::string& name) {
    return std::to_string(name.size() % 7);
}

class CliOutput : public CliFixture {
protected:
    std::string makeAwkwardFiles() {
        for (const std::string& name : AwkwardNames)
            make(AwkwardFolder + name, std::string(name.size() % 7, 'x'));
        return data() + AwkwardFolder;
    }
};

TEST_F(CliOutput, JsonIsAcceptedByAParserAndGivesEveryByteBack) {
    const std::string folder = makeAwkwardFiles();
    const ProcessResult result = run({folder, "--find", "e", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(holdsC1Control(result.out));
    EXPECT_NE(result.out.find("c1 \\u009b31m red \\u0085 \\u0080\\u009f.txt"), std::string::npos);
    ProcessOptions input;
    input.input = result.out;
    const ProcessResult parsed = runProgram("python3", {"-c", JsonToHex}, input);
    ASSERT_EQ(parsed.exitCode, 0) << parsed.err << result.out;

    std::map<std::string, std::vector<std::string>> byOriginal;
    for (const std::string& line : lines(parsed.out)) {
        std::vector<std::string> fields;
        std::istringstream words(line);
        for (std::string word; words >> word;)
            fields.push_back(word);
        ASSERT_EQ(fields.size(), 7u) << line;
        byOriginal[fields[1]] = fields;
    }
    ASSERT_EQ(byOriginal.size(), AwkwardNames.size());
    const std::map<std::string, Record> plain = recordsByOriginal(run({folder, "--find", "e"}).out);
    for (const std::string& name : AwkwardNames) {
        SCOPED_TRACE(hex(name));
        const auto found = byOriginal.find(hex(name));
        ASSERT_NE(found, byOriginal.end());
        const std::vector<std::string>& fields = found->second;
        EXPECT_EQ(fields[0], hex(folder));
        EXPECT_EQ(fields[2], hex(name));
        EXPECT_EQ(fields[3], hex(plain.at(name).report));
        EXPECT_EQ(fields[4], hex(name)); // nothing renamed: the name on disk
        EXPECT_EQ(fields[5], size(name));
        EXPECT_EQ(fields[6], plain.at(name).state);
    }
}

TEST_F(CliOutput, JsonOfAnEmptyListIsAnEmptyArray) {
    const ProcessResult result = run({data(), "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ProcessOptions input;
    input.input = result.out;
    const ProcessResult parsed =
        runProgram("python3", {"-c", "import json,sys; assert json.load(sys.stdin) == []"}, input);
    EXPECT_EQ(parsed.exitCode, 0) << parsed.err << result.out;
}

TEST_F(CliOutput, PlainLinesHoldOneEntryEachAndUnescapeToTheBytes) {
    const std::string folder = makeAwkwardFiles();
    const ProcessResult result = run({folder});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // No name breaks its line: one line per file, and only escapes, never a raw control byte.
    EXPECT_EQ(lines(result.out).size(), AwkwardNames.size());
    for (unsigned char byte : result.out)
        EXPECT_TRUE(byte >= 0x20 || byte == '\t' || byte == '\n') << int(byte);
    // Nor a C1 control, which a terminal would run: their UTF-8 bytes, escaped.
    EXPECT_FALSE(holdsC1Control(result.out));
    EXPECT_NE(result.out.find("c1 \\xc2\\x9b31m red \\xc2\\x85 \\xc2\\x80\\xc2\\x9f.txt"),
              std::string::npos);
    const std::map<std::string, Record> records = recordsByOriginal(result.out);
    for (const std::string& name : AwkwardNames) {
        SCOPED_TRACE(hex(name));
        ASSERT_EQ(records.count(name), 1u);
        EXPECT_EQ(records.at(name).folder, folder);
        EXPECT_EQ(records.at(name).name, name);
        EXPECT_EQ(records.at(name).size, size(name));
        EXPECT_EQ(records.at(name).state, "-1");
        EXPECT_EQ(records.at(name).before, name);
    }
}

// The bytes that are not UTF-8 reach the disk again unchanged when the file is renamed; names
// with control characters, quotes or backslashes are refused, in a folder that may hold them.
TEST_F(CliOutput, RenamingKeepsTheBytesOfTheRestOfTheName) {
    const std::string folder = makeAwkwardFiles();
    const ProcessResult result =
        run({folder, "--part", "whole", "--insert", "new ", "0", "--apply"});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    std::set<std::string> expected;
    for (const std::string& name : AwkwardNames) {
        bool allowed = true;
        for (unsigned char byte : name)
            allowed = allowed && byte >= 0x20 &&
                      std::string_view("\"/:<>\\|").find(static_cast<char>(byte)) ==
                          std::string_view::npos;
        expected.insert(allowed ? "new " + name : name);
    }
    EXPECT_EQ(namesIn(folder), expected);
    const std::map<std::string, Record> records = recordsByOriginal(result.out);
    EXPECT_EQ(records.at("new lone \xff\xfe bytes.txt").report, "Renamed successfully");
    EXPECT_EQ(records.at("new lone \xff\xfe bytes.txt").before, "lone \xff\xfe bytes.txt");
    EXPECT_EQ(records.at("ctl\x01\x1f\x7f.txt").report, "Unallowed characters");
    EXPECT_EQ(records.at("ctl\x01\x1f\x7f.txt").before, "ctl\x01\x1f\x7f.txt");
}

// A replacement from the command line may carry such bytes too.
TEST_F(CliOutput, ArgumentBytesThatAreNotUtf8ReachTheName) {
    make("a.txt");
    const ProcessResult result = run({data(), "--replace", "a", "\xff\xe9", "--apply"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(namesIn(data()), std::set<std::string>{"\xff\xe9.txt"});
    EXPECT_EQ(parseRecords(result.out).at(0).name, "\xff\xe9.txt");
}

} // namespace
} // namespace cli_test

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
};
const std::string AwkwardFolder = "dir \xff\"\t\\/";

// Reads the JSON strictly (UTF-8, no raw control characters) and prints each entry's fields,
// texts as the hex of their bytes.
constexpr const char* JsonToHex = R"(
import json, sys
data = json.loads(sys.stdin.buffer.read().decode('utf-8'))
assert isinstance(data, list)
for entry in data:
    assert sorted(entry) == ['folder', 'name', 'original', 'report', 'size', 'state'], entry
    texts = [entry[k].encode('utf-8', 'surrogateescape').hex()
             for k in ('folder', 'original', 'name', 'report')]
    print(' '.join(texts + [str(entry['size']), str(entry['state'])]))
)";

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

std::string Size(const std::string& name) {
    return std::to_string(name.size() % 7);
}

class CliOutput : public CliFixture {
protected:
    std::string MakeAwkwardFiles() {
        for (const std::string& name : AwkwardNames)
            Make(AwkwardFolder + name, std::string(name.size() % 7, 'x'));
        return Data() + AwkwardFolder;
    }
};

TEST_F(CliOutput, JsonIsAcceptedByAParserAndGivesEveryByteBack) {
    const std::string folder = MakeAwkwardFiles();
    const TProcessResult result = Run({folder, "--find", "e", "--json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    TProcessOptions input;
    input.Input = result.Out;
    const TProcessResult parsed = RunProgram("python3", {"-c", JsonToHex}, input);
    ASSERT_EQ(parsed.ExitCode, 0) << parsed.Err << result.Out;

    std::map<std::string, std::vector<std::string>> byOriginal;
    for (const std::string& line : Lines(parsed.Out)) {
        std::vector<std::string> fields;
        std::istringstream words(line);
        for (std::string word; words >> word;)
            fields.push_back(word);
        ASSERT_EQ(fields.size(), 6u) << line;
        byOriginal[fields[1]] = fields;
    }
    ASSERT_EQ(byOriginal.size(), AwkwardNames.size());
    const std::map<std::string, TRecord> plain =
        RecordsByOriginal(Run({folder, "--find", "e"}).Out);
    for (const std::string& name : AwkwardNames) {
        SCOPED_TRACE(Hex(name));
        const auto found = byOriginal.find(Hex(name));
        ASSERT_NE(found, byOriginal.end());
        const std::vector<std::string>& fields = found->second;
        EXPECT_EQ(fields[0], Hex(folder));
        EXPECT_EQ(fields[2], Hex(name));
        EXPECT_EQ(fields[3], Hex(plain.at(name).Report));
        EXPECT_EQ(fields[4], Size(name));
        EXPECT_EQ(fields[5], plain.at(name).State);
    }
}

TEST_F(CliOutput, JsonOfAnEmptyListIsAnEmptyArray) {
    const TProcessResult result = Run({Data(), "--json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    TProcessOptions input;
    input.Input = result.Out;
    const TProcessResult parsed =
        RunProgram("python3", {"-c", "import json,sys; assert json.load(sys.stdin) == []"}, input);
    EXPECT_EQ(parsed.ExitCode, 0) << parsed.Err << result.Out;
}

TEST_F(CliOutput, PlainLinesHoldOneEntryEachAndUnescapeToTheBytes) {
    const std::string folder = MakeAwkwardFiles();
    const TProcessResult result = Run({folder});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // No name breaks its line: one line per file, and only escapes, never a raw control byte.
    EXPECT_EQ(Lines(result.Out).size(), AwkwardNames.size());
    for (unsigned char byte : result.Out)
        EXPECT_TRUE(byte >= 0x20 || byte == '\t' || byte == '\n') << int(byte);
    const std::map<std::string, TRecord> records = RecordsByOriginal(result.Out);
    for (const std::string& name : AwkwardNames) {
        SCOPED_TRACE(Hex(name));
        ASSERT_EQ(records.count(name), 1u);
        EXPECT_EQ(records.at(name).Folder, folder);
        EXPECT_EQ(records.at(name).Name, name);
        EXPECT_EQ(records.at(name).Size, Size(name));
        EXPECT_EQ(records.at(name).State, "-1");
    }
}

// The bytes that are not UTF-8 reach the disk again unchanged when the file is renamed; names
// with control characters, quotes or backslashes are refused, in a folder that may hold them.
TEST_F(CliOutput, RenamingKeepsTheBytesOfTheRestOfTheName) {
    const std::string folder = MakeAwkwardFiles();
    const TProcessResult result =
        Run({folder, "--part", "whole", "--insert", "new ", "0", "--apply"});
    EXPECT_EQ(result.ExitCode, 1) << result.Err;
    std::set<std::string> expected;
    for (const std::string& name : AwkwardNames) {
        bool allowed = true;
        for (unsigned char byte : name)
            allowed = allowed && byte >= 0x20 &&
                      std::string_view("\"/:<>\\|").find(byte) == std::string_view::npos;
        expected.insert(allowed ? "new " + name : name);
    }
    EXPECT_EQ(NamesIn(folder), expected);
    const std::map<std::string, TRecord> records = RecordsByOriginal(result.Out);
    EXPECT_EQ(records.at("new lone \xff\xfe bytes.txt").Report, "Renamed successfully");
    EXPECT_EQ(records.at("ctl\x01\x1f\x7f.txt").Report, "Unallowed characters");
}

// A replacement from the command line may carry such bytes too.
TEST_F(CliOutput, ArgumentBytesThatAreNotUtf8ReachTheName) {
    Make("a.txt");
    const TProcessResult result = Run({Data(), "--replace", "a", "\xff\xe9", "--apply"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(NamesIn(Data()), std::set<std::string>{"\xff\xe9.txt"});
    EXPECT_EQ(ParseRecords(result.Out).at(0).Name, "\xff\xe9.txt");
}

} // namespace
} // namespace cli_test

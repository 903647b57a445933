// --null: every field ended by a NUL byte and the names as their own bytes, so that a shell loop
// reads each field whole, empty ones and names with tabs or line feeds included.

#include "cli/CliFixture.h"

namespace cli_test {
namespace {

const std::vector<std::string> Names = {
    "plain.txt",     "tab\there.txt",      "line\nfeed.txt",    "back\\slash \\t.txt",
    "\xff byte.txt", "c1 \xc2\23331m.txt", "  spaces around  ",
};

// The fields of the output, each without its NUL; a last field left open fails the test.
std::vector<std::string> nullFields(const std::string& out) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    while (from < out.size()) {
        const std::size_t end = out.find('\0', from);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a field without its NUL";
            break;
        }
        fields.push_back(out.substr(from, end - from));
        from = end + 1;
    }
    return fields;
}

class CliNull : public CliFixture {
protected:
    CliNull() {
        for (const std::string& name : Names)
            make("in \t dir/" + name, "abc");
    }
    std::string folder() const { return data() + "in \t dir/"; }
};

TEST_F(CliNull, EndsEachOfTheSevenFieldsWithNulAndKeepsTheBytes) {
    const ProcessResult result =
        run({folder(), "--part", "whole", "--replace", "t", "T", "--null"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> fields = nullFields(result.out);
    ASSERT_EQ(fields.size(), 7 * Names.size());
    std::set<std::string> originals;
    for (std::size_t i = 0; i < fields.size(); i += 7) {
        const std::string& original = fields[i + 1];
        SCOPED_TRACE(original);
        originals.insert(original);
        EXPECT_EQ(fields[i], folder());
        std::string renamed = original;
        for (char& c : renamed)
            if (c == 't')
                c = 'T';
        EXPECT_EQ(fields[i + 2], renamed);
        EXPECT_EQ(fields[i + 3], "3");
        EXPECT_TRUE(fields[i + 4].ends_with(" replace(s) made")) << fields[i + 4];
        EXPECT_EQ(fields[i + 5], renamed == original ? "2" : "0");
        EXPECT_EQ(fields[i + 6], original);
    }
    EXPECT_EQ(originals, std::set<std::string>(Names.begin(), Names.end()));
}

// The loop of the manual, word for word, over a list whose reports are empty: with tabs as
// separators read would join the empty fields and shift the rest.
constexpr const char* ManualLoop = R"(
while IFS= read -r -d '' folder && IFS= read -r -d '' original &&
      IFS= read -r -d '' name && IFS= read -r -d '' size &&
      IFS= read -r -d '' report && IFS= read -r -d '' state &&
      IFS= read -r -d '' before; do
    [ "$state" = -1 ] && [ -z "$report" ] && printf '%s\0' "$folder$original"
done
)";

TEST_F(CliNull, TheManualsShellLoopReadsEveryFieldWhole) {
    const ProcessResult result = run({folder(), "--null"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ProcessOptions input;
    input.input = result.out;
    const ProcessResult loop = runProgram("bash", {"-c", ManualLoop}, input);
    ASSERT_EQ(loop.exitCode, 0) << loop.err;
    std::set<std::string> paths;
    for (const std::string& path : nullFields(loop.out))
        paths.insert(path);
    std::set<std::string> expected;
    for (const std::string& name : Names)
        expected.insert(folder() + name);
    EXPECT_EQ(paths, expected);
}

TEST_F(CliNull, AnEmptyListWritesNothing) {
    make("empty/");
    const ProcessResult empty = run({data() + "empty/", "--null"});
    ASSERT_EQ(empty.exitCode, 0) << empty.err;
    EXPECT_EQ(empty.out, "");
}

} // namespace
} // namespace cli_test

// The exact bytes of every output format for a name of each kind the escapes tell apart: plain
// characters, each escaped character, control characters of both ranges, bytes that are not
// UTF-8 and UTF-8 of every length. The expected fields are written out by hand.

#include "cli/CliFixture.h"

#include <algorithm>

namespace cli_test {
namespace {

struct NameCase {
    std::string name;  // on disk
    std::string plain; // as a field of the plain lines
    std::string json;  // inside a JSON string
};

const std::vector<NameCase> NameCases = {
    {"plain name.txt", "plain name.txt", "plain name.txt"},
    {"back\\slash", "back\\\\slash", "back\\\\slash"},
    {"tab\tx", "tab\\tx", "tab\\tx"},
    {"lf\nx", "lf\\nx", "lf\\nx"},
    {"cr\rx", "cr\\rx", "cr\\rx"},
    {"bs\bff\fx", "bs\\x08ff\\x0cx", "bs\\bff\\fx"},
    {"c0\x01\x1f", "c0\\x01\\x1f", "c0\\u0001\\u001f"},
    {"del\x7f", "del\\x7f", "del\\u007f"},
    {"c1\xc2\x85\xc2\x9b", "c1\\xc2\\x85\\xc2\\x9b", "c1\\u0085\\u009b"},
    {"nbsp\xc2\xa0", "nbsp\xc2\xa0", "nbsp\xc2\xa0"},
    {"bytes\xff\xe9", "bytes\\xff\\xe9", "bytes\\udcff\\udce9"},
    {"sur\xed\xb2\x80", "sur\\xed\\xb2\\x80", "sur\\udced\\udcb2\\udc80"},
    {"quote\"", "quote\"", "quote\\\""},
    {"utf8 \xc3\xa9\xe2\x98\x83\xf0\x9d\x84\x9e", "utf8 \xc3\xa9\xe2\x98\x83\xf0\x9d\x84\x9e",
     "utf8 \xc3\xa9\xe2\x98\x83\xf0\x9d\x84\x9e"},
    {"mix\\\xff\t\xc3\xa9\x01z", "mix\\\\\\xff\\t\xc3\xa9\\x01z",
     "mix\\\\\\udcff\\t\xc3\xa9\\u0001z"},
};

bool isPlainPath(const std::string& path) {
    return std::all_of(path.begin(), path.end(),
                       [](char c) { return c > 0x20 && c < 0x7f && c != '\\' && c != '"'; });
}

class CliOutputBytes : public CliFixture {
protected:
    CliOutputBytes() {
        for (const NameCase& item : NameCases)
            make("f/" + item.name);
    }
    std::string folder() const { return data() + "f/"; }
};

std::multiset<std::string> lineSet(const std::string& out) {
    const std::vector<std::string> all = lines(out);
    return {all.begin(), all.end()};
}

TEST_F(CliOutputBytes, PlainLinesAreExact) {
    ASSERT_TRUE(isPlainPath(folder())) << folder();
    const ProcessResult result = run({folder()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_FALSE(result.out.empty());
    EXPECT_EQ(result.out.back(), '\n');
    std::multiset<std::string> expected;
    for (const NameCase& item : NameCases)
        expected.insert(folder() + '\t' + item.plain + '\t' + item.plain + "\t1\t\t-1\t" +
                        item.plain);
    EXPECT_EQ(lineSet(result.out), expected);
}

TEST_F(CliOutputBytes, JsonIsExact) {
    ASSERT_TRUE(isPlainPath(folder())) << folder();
    const ProcessResult result = run({folder(), "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_GE(result.out.size(), 4u);
    EXPECT_EQ(result.out.substr(0, 2), "[\n");
    EXPECT_EQ(result.out.substr(result.out.size() - 4), "}\n]\n");
    std::vector<std::string> objects = lines(result.out);
    ASSERT_EQ(objects.size(), NameCases.size() + 2);
    objects.erase(objects.begin());
    objects.pop_back();
    // Every object but the last is followed by a comma.
    for (std::size_t i = 0; i + 1 < objects.size(); ++i) {
        ASSERT_EQ(objects[i].back(), ',') << objects[i];
        objects[i].pop_back();
    }
    std::multiset<std::string> expected;
    for (const NameCase& item : NameCases)
        expected.insert("{\"folder\":\"" + folder() + "\",\"original\":\"" + item.json +
                        "\",\"name\":\"" + item.json +
                        "\",\"size\":1,\"report\":\"\",\"state\":-1,\"error\":\"\",\"before\":\"" +
                        item.json + "\"}");
    EXPECT_EQ(std::multiset<std::string>(objects.begin(), objects.end()), expected);
}

TEST_F(CliOutputBytes, NulFieldsAreTheNamesOwnBytes) {
    const ProcessResult result = run({folder(), "--null"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> fields;
    std::string field;
    for (char c : result.out) {
        if (c == '\0') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.empty()) << "the last field is not ended";
    ASSERT_EQ(fields.size(), NameCases.size() * 7);
    std::multiset<std::string> records;
    for (std::size_t i = 0; i < fields.size(); i += 7) {
        std::string record;
        for (std::size_t k = 0; k < 7; ++k)
            record += fields[i + k] + '|';
        records.insert(record);
    }
    std::multiset<std::string> expected;
    for (const NameCase& item : NameCases)
        expected.insert(folder() + '|' + item.name + '|' + item.name + "|1||-1|" + item.name + '|');
    EXPECT_EQ(records, expected);
}

// Files of two folders, one after the other and back: each record names its own folder, in
// every format.
TEST_F(CliOutputBytes, EachRecordNamesItsOwnFolder) {
    const std::string one = make("one\\x/a");
    const std::string two = make("two\ty/b");
    const std::string three = make("one\\x/c");
    const std::vector<std::string> args = {one, two, three};
    const std::string first = data() + "one\\\\x/";
    const std::string second = data() + "two\\ty/";

    const ProcessResult plain = run(args);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.out, first + "\ta\ta\t1\t\t-1\ta\n" + second + "\tb\tb\t1\t\t-1\tb\n" + first +
                             "\tc\tc\t1\t\t-1\tc\n");

    std::vector<std::string> withJson = args;
    withJson.emplace_back("--json");
    const ProcessResult json = run(withJson);
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto object = [](const std::string& folder, const std::string& name) {
        return "{\"folder\":\"" + folder + "\",\"original\":\"" + name + "\",\"name\":\"" + name +
               "\",\"size\":1,\"report\":\"\",\"state\":-1,\"error\":\"\",\"before\":\"" + name +
               "\"}";
    };
    EXPECT_EQ(json.out, "[\n" + object(first, "a") + ",\n" + object(second, "b") + ",\n" +
                            object(first, "c") + "\n]\n");

    std::vector<std::string> withNul = args;
    withNul.emplace_back("--null");
    const ProcessResult nul = run(withNul);
    ASSERT_EQ(nul.exitCode, 0) << nul.err;
    const auto fields = [](const std::string& folder, const std::string& name) {
        return folder + '\0' + name + '\0' + name + '\0' + "1" + '\0' + '\0' + "-1" + '\0' + name +
               '\0';
    };
    EXPECT_EQ(nul.out, fields(data() + "one\\x/", "a") + fields(data() + "two\ty/", "b") +
                           fields(data() + "one\\x/", "c"));
}

} // namespace
} // namespace cli_test

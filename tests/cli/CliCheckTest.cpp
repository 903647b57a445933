// --check tells in the reports what --apply would do and changes nothing on disk; the row of
// an entry with the same new name is the key error in JSON and the reason on standard error
// beside the plain output. The exit code is 1 when an entry would fail.

#include "cli/CliFixture.h"
#include "support/FolderSnapshot.h"

namespace cli_test {
namespace {

using CliCheck = CliFixture;

TEST_F(CliCheck, ReportsWhatTheApplyWouldDoAndRenamesNothing) {
    make("a.txt", "first");
    make("b.txt", "second");
    make("c.mp3", "third");
    const auto before = testing_support::snapshot(data());
    // a.txt to b.txt while b.txt goes to c.txt, later in the list: a chain in the wrong order.
    const ProcessResult result =
        run({data() + "a.txt", data() + "b.txt", data() + "c.mp3", "--replace", "b", "c",
             "--replace", "a", "b", "--part", "whole", "--replace", "c.mp3", "d.mp3", "--check"});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    const std::map<std::string, Record> records = recordsByOriginal(result.out);
    EXPECT_EQ(records.at("a.txt").name, "b.txt");
    EXPECT_EQ(records.at("a.txt").report, "Needs the resolved apply");
    EXPECT_EQ(records.at("a.txt").state, "2");
    EXPECT_EQ(records.at("b.txt").report, "Will be renamed");
    EXPECT_EQ(records.at("b.txt").state, "0");
    EXPECT_EQ(records.at("c.mp3").report, "Will be renamed");
    EXPECT_EQ(testing_support::snapshot(data()), before);
}

TEST_F(CliCheck, ExitsWithZeroWhenEveryRenameWouldGoThrough) {
    make("a.txt");
    make("b.txt");
    const ProcessResult result =
        run({data(), "--replace", ".txt", ".text", "--part", "whole", "--check"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    for (const Record& record : parseRecords(result.out))
        EXPECT_EQ(record.report, "Will be renamed");
    EXPECT_EQ(namesIn(data()), (std::set<std::string>{"a.txt", "b.txt"}));
}

TEST_F(CliCheck, NamesTheRowOfTheOtherEntryWithTheSameNewName) {
    make("a1.txt");
    make("a2.txt");
    // The list holds them in the order given.
    const std::vector<std::string> files = {data() + "a1.txt", data() + "a2.txt"};
    const ProcessResult json =
        run({files[0], files[1], "--replace", "1", "", "--replace", "2", "", "--json", "--check"});
    EXPECT_EQ(json.exitCode, 1) << json.err;
    EXPECT_NE(json.out.find("\"original\":\"a1.txt\",\"name\":\"a.txt\",\"size\":1,"
                            "\"report\":\"Same new name as another entry\",\"state\":2,"
                            "\"error\":\"Row 2 has the same new name\",\"before\":\"a1.txt\"}"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"original\":\"a2.txt\",\"name\":\"a.txt\",\"size\":1,"
                            "\"report\":\"Same new name as another entry\",\"state\":2,"
                            "\"error\":\"Row 1 has the same new name\",\"before\":\"a2.txt\"}"),
              std::string::npos)
        << json.out;

    const ProcessResult plain =
        run({files[0], files[1], "--replace", "1", "", "--replace", "2", "", "--check"});
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_EQ(parseRecords(plain.out).size(), 2u) << plain.out;
    EXPECT_NE(plain.err.find("morwick-cli: " + data() +
                             "a1.txt: Same new name as another entry: Row 2 has the same new "
                             "name\n"),
              std::string::npos)
        << plain.err;
    EXPECT_NE(plain.err.find("morwick-cli: " + data() +
                             "a2.txt: Same new name as another entry: Row 1 has the same new "
                             "name\n"),
              std::string::npos)
        << plain.err;
    EXPECT_EQ(namesIn(data()), (std::set<std::string>{"a1.txt", "a2.txt"}));
}

} // namespace
} // namespace cli_test

// The system's reason behind a failed rename, as the tool hands it on: the key error in JSON,
// a line on standard error beside the plain output.

#include "cli/CliFaultFixture.h"

#include <gtest/gtest.h>

using namespace cli_test;

namespace {

class CliReasons : public CliFaultFixture {};

TEST_F(CliReasons, ANameTooLongSaysSo) {
    makeItems({{"a.txt"}, {"b.txt"}});
    const std::string tooLong(300, 'n');
    const ProcessResult json = runCliGuarded(
        {data() + "a.txt", data() + "b.txt", "--replace", "a", tooLong, "--json", "--apply"});
    EXPECT_EQ(json.exitCode, 1) << json.err;
    EXPECT_NE(json.out.find("\"report\":\"Error while renaming\",\"state\":2,"
                            "\"error\":\"File name too long\""),
              std::string::npos)
        << json.out;
    // b.txt has nothing to change, and no reason.
    EXPECT_NE(json.out.find("\"report\":\"No changes were made\",\"state\":1,\"error\":\"\""),
              std::string::npos)
        << json.out;
    EXPECT_EQ(json.err.find("File name too long"), std::string::npos) << json.err;

    const ProcessResult plain =
        runCliGuarded({data() + "a.txt", data() + "b.txt", "--replace", "a", tooLong, "--apply"});
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_EQ(parseRecords(plain.out).size(), 2u) << plain.out;
    EXPECT_NE(plain.err.find("morwick-cli: " + data() +
                             "a.txt: Error while renaming: File name too long\n"),
              std::string::npos)
        << plain.err;
    EXPECT_EQ(occurrences(plain.err, "morwick-cli: "), 1) << plain.err;
}

TEST_F(CliReasons, AFolderTheUserMayNotWriteSaysPermissionDenied) {
    if (const std::string lack = nobodyLack(); !lack.empty())
        GTEST_SKIP() << lack;
    makeItems({{"a.txt"}});
    // uid 65534 reaches the folder but may not write into it.
    std::filesystem::permissions(
        root(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                    std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                    std::filesystem::perms::others_exec);
    const ProcessResult result =
        runCliUnder(asNobody({}), {data() + "a.txt", "--replace", "a", "b", "--apply"});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find("a.txt: Error while renaming: Permission denied\n"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(testing_support::readFile(data() + "a.txt"), bytesOf("a.txt"));
}

} // namespace

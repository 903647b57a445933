// Folders the tool may not read, for real: morwick-cli runs as user 65534 (setpriv) on folders
// of root's with mode 0700. Each such folder is named on standard error with the reason, the
// rest is listed and worked on as ever, and the exit status is 1; a path given that may not be
// reached is "permission denied", not "no such file or folder".

#include "cli/CliFaultFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace cli_test {
namespace {

namespace fs = std::filesystem;

class CliUnreadFolders : public CliFaultFixture {
protected:
    // Everything open to others, but the folders named, which are root's alone.
    void shutOnly(const std::vector<std::string>& shut) {
        fs::permissions(root(), fs::perms(0755));
        for (const fs::directory_entry& item : fs::recursive_directory_iterator(root()))
            fs::permissions(item.path(), item.is_directory() ? fs::perms(0755) : fs::perms(0644));
        for (const std::string& folder : shut)
            fs::permissions(data() + folder, fs::perms(0700));
    }
    std::string canonicalData() const { return fs::canonical(data()).string() + "/"; }
};

TEST_F(CliUnreadFolders, EachUnreadableFolderIsNamedAndTheRestIsListedAndWorkedOn) {
    if (const std::string lack = nobodyLack(); !lack.empty())
        GTEST_SKIP() << lack;
    make("top/hidden from the user");
    make("tree/a");
    make("tree/se\tcret/s");
    make("tree/ok/o");
    shutOnly({"top", "tree/se\tcret"});

    const ProcessResult result =
        runCliUnder(asNobody({}), {"-r", data() + "top", data() + "tree", "--case", "upper"});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    const std::string base = canonicalData();
    EXPECT_EQ(lines(result.err),
              (std::vector<std::string>{
                  "morwick-cli: cannot read folder '" + base + "top': Permission denied",
                  "morwick-cli: cannot read folder '" + base + "tree/se\\tcret': Permission denied",
              }));
    // The readable files, in the walk's order, with the operation after the add done on them.
    const std::vector<Record> records = parseRecords(result.out);
    std::vector<std::string> listed;
    for (const Record& record : records)
        listed.push_back(record.folder.substr(base.size()) + record.original + " " + record.name);
    EXPECT_EQ(listed, (std::vector<std::string>{"tree/ok/o O", "tree/a A"}));
}

TEST_F(CliUnreadFolders, WithoutRecursiveOnlyTheFolderItselfIsRead) {
    if (const std::string lack = nobodyLack(); !lack.empty())
        GTEST_SKIP() << lack;
    make("tree/a");
    make("tree/shut/s");
    make("other/b");
    shutOnly({"tree/shut", "other"});
    // A shut subfolder is never entered without -r: nothing to tell.
    const ProcessResult quiet = runCliUnder(asNobody({}), {data() + "tree"});
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(parseRecords(quiet.out).size(), 1u);

    const ProcessResult shut = runCliUnder(asNobody({}), {data() + "other", data() + "tree"});
    EXPECT_EQ(shut.exitCode, 1);
    EXPECT_EQ(lines(shut.err),
              (std::vector<std::string>{"morwick-cli: cannot read folder '" + canonicalData() +
                                        "other': Permission denied"}));
    EXPECT_EQ(parseRecords(shut.out).size(), 1u);
}

struct UnreachedCase {
    const char* path; // below the data folder
    const char* message;
};

const UnreachedCase UnreachedCases[] = {
    {"shut/file", "permission denied"},
    {"shut/folder", "permission denied"},
    {"shut/missing", "permission denied"},
    {"open/missing", "no such file or folder"},
    {"open/file/below", "no such file or folder"},
};

TEST_F(CliUnreadFolders, APathBehindAFolderThatMayNotBeSearchedIsPermissionDenied) {
    if (const std::string lack = nobodyLack(); !lack.empty())
        GTEST_SKIP() << lack;
    make("shut/file");
    make("shut/folder/f");
    make("open/file");
    make("open/other");
    shutOnly({"shut"});
    for (const UnreachedCase& c : UnreachedCases) {
        SCOPED_TRACE(c.path);
        const std::string path = data() + c.path;
        const ProcessResult result = runCliUnder(asNobody({}), {data() + "open/other", path});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err, std::string("morwick-cli: ") + c.message + " '" + path + "'\n");
        EXPECT_EQ(result.out, ""); // nothing is added when a path is wrong
    }
}

} // namespace
} // namespace cli_test

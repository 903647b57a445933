// Folders that an add cannot read, for real: the add runs as uid 65534 in a forked child
// (support/ConfinedChild.h) on a tree where some folders have mode 0. The readable files are
// listed as ever; the unreadable folders are counted, the first one kept with its reason, and
// each told to the host as the walk meets it.

#include "OperationFixture.h"
#include "operations/AddFolderWorker.h"
#include "platform/FileSystem.h"
#include "support/ConfinedChild.h"
#include "text/NaturalOrder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace morwick;
using namespace morwick::operations;

using testing_support::ChildOutcome;

namespace {

struct UnreadFixture : OperationFixture {
    // The subfolders of a folder of the temporary one, in the walk's order.
    std::vector<std::string> subfolders(const std::string& relative) const {
        std::vector<std::string> names;
        platform::listFolder(temp / relative, [&](const platform::FolderItem& item) {
            if (item.isFolder)
                names.push_back(item.name);
            return true;
        });
        // The walk takes them in natural order.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return text::compareNatural(text::fromUtf8(a), text::fromUtf8(b)) < 0;
        });
        return names;
    }
    void shut(const std::string& relative) const {
        ASSERT_EQ(chmod((temp / relative).c_str(), 0), 0);
    }

    // Adds folder as uid 65534. The lines: each entry's path below the temporary folder, then
    // "count N", "first PATH", "reason TEXT", each folderUnreadable as "told PATH ERRNO" and
    // what showUnreadFolders was given as "shown N PATH".
    std::vector<std::string> addUnbound(const std::string& folder, bool withSubfolders,
                                        bool& skipped, std::string& why) {
        const ChildOutcome child = testing_support::runBoundByModes(
            [&] {
                auto worker =
                    std::make_unique<AddFolderWorker>(list, undo, T(temp / folder), withSubfolders);
                const AddFolderWorker& added = *worker;
                if (!registry.start(std::move(worker)))
                    throw std::runtime_error("the add did not start");
                // The registry keeps the worker until the next start or reap: read it first.
                while (registry.isRunning())
                    std::this_thread::yield();
                std::vector<std::string> lines;
                const auto below = [&](const std::string& path) {
                    return path.empty() ? path : path.substr(temp.path().size());
                };
                for (int i = 0; i < list.count(); ++i)
                    lines.push_back(below(U8(list.entryOriginalPath(i))));
                const UnreadFolders& unread = added.unreadFolders();
                lines.push_back("count " + std::to_string(unread.count));
                lines.push_back("first " + below(U8(unread.firstFolder)));
                lines.push_back("reason " + unread.firstReason);
                for (const std::string& told : host.unreadable())
                    lines.push_back("told " + below(told));
                for (const UnreadFolders& shown : host.shownUnread())
                    lines.push_back("shown " + std::to_string(shown.count) + " " +
                                    below(U8(shown.firstFolder)));
                registry.wait();
                return testing_support::joinLines(lines);
            },
            temp.path());
        skipped = child.kind == ChildOutcome::Skipped;
        why = child.text;
        EXPECT_TRUE(skipped || child.kind == ChildOutcome::Done) << child.text;
        return testing_support::splitLines(child.text);
    }
};

const std::string Denied = std::to_string(EACCES);

TEST_F(UnreadFixture, UnreadableSubfoldersAreCountedAndTheRestIsListed) {
    temp.write("R/A/a");
    temp.write("R/B/C/c");
    temp.write("R/B/D/d");
    temp.write("R/B/b");
    temp.write("R/r");
    // The walk's order: R's subfolders in natural order; D's file is listed
    // whether C comes before D or after it.
    const bool aFirst = subfolders("R").front() == "A";
    shut("R/A");
    shut("R/B/C");
    bool skipped = false;
    std::string why;
    const auto lines = addUnbound("R", true, skipped, why);
    if (skipped)
        GTEST_SKIP() << why;

    std::vector<std::string> expected;
    std::vector<std::string> told;
    const auto walkB = [&] {
        expected.emplace_back("R/B/D/d");
        told.emplace_back("told R/B/C/ " + Denied);
        expected.emplace_back("R/B/b");
    };
    if (aFirst) {
        told.emplace_back("told R/A/ " + Denied);
        walkB();
    } else {
        walkB();
        told.emplace_back("told R/A/ " + Denied);
    }
    expected.emplace_back("R/r");
    const std::string first = told.front().substr(5, told.front().find(' ', 5) - 5);
    expected.emplace_back("count 2");
    expected.emplace_back("first " + first);
    expected.push_back(std::string("reason ") + std::strerror(EACCES));
    expected.insert(expected.end(), told.begin(), told.end());
    expected.emplace_back("shown 2 " + first);
    EXPECT_EQ(lines, expected);
}

TEST_F(UnreadFixture, AnUnreadableFolderGivenToAddIsTheOneCounted) {
    temp.write("R/A/a");
    temp.write("R/r");
    shut("R");
    for (const bool withSubfolders : {false, true}) {
        SCOPED_TRACE(withSubfolders ? "tree" : "folder");
        bool skipped = false;
        std::string why;
        const auto lines = addUnbound("R", withSubfolders, skipped, why);
        if (skipped)
            GTEST_SKIP() << why;
        EXPECT_EQ(lines, (std::vector<std::string>{"count 1", "first R/",
                                                   std::string("reason ") + std::strerror(EACCES),
                                                   "told R/ " + Denied, "shown 1 R/"}));
    }
}

TEST_F(UnreadFixture, AFolderReadWholeTellsTheHostThatNoneWasMissed) {
    temp.write("R/A/a");
    temp.write("R/.hidden/h");
    shut("R/.hidden"); // never entered, so never missed
    bool skipped = false;
    std::string why;
    const auto lines = addUnbound("R", true, skipped, why);
    if (skipped)
        GTEST_SKIP() << why;
    EXPECT_EQ(lines,
              (std::vector<std::string>{"R/A/a", "count 0", "first ", "reason ", "shown 0 "}));
}

} // namespace

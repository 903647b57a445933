// Adding folders and files that hold what must never be read or entered: FIFOs (one with a
// writer and data waiting in it), UNIX sockets, dangling links and links that loop. Every add
// runs in a forked child that is killed when it does not end in time, so that a blocking open
// fails the test instead of hanging it; nothing on disk changes and no file is listed twice.

#include "OperationFixture.h"
#include "operations/AddFilesWorker.h"
#include "operations/AddFolderWorker.h"
#include "support/ConfinedChild.h"
#include "support/FolderSnapshot.h"

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace morwick;
using namespace morwick::operations;

using testing_support::ChildOutcome;
using testing_support::snapshot;
using testing_support::Snapshot;

namespace {

constexpr int Watchdog = 60; // seconds; an add of a few files ends long before

struct AddFaultsFixture : OperationFixture {
    int fifoWriter = -1; // holds "waiting" in R/fifo, for as long as the test runs

    ~AddFaultsFixture() override {
        if (fifoWriter >= 0)
            close(fifoWriter);
    }

    void makeSocket(const std::string& relative) {
        const std::string path = temp / relative;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.size(), sizeof address.sun_path);
        path.copy(address.sun_path, path.size());
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(listen(fd, 1), 0);
        close(fd); // the socket file stays, with no one behind it
    }
    void makeLink(const std::string& target, const std::string& relative) {
        ASSERT_EQ(symlink(target.c_str(), (temp / relative).c_str()), 0);
    }

    // R: a file, a FIFO with data waiting, a socket and a dangling link in R and in R/A; R/L
    // with links that loop: a and b to each other, one to itself, one to its folder's parent and
    // one to R by its full path.
    void makeTree() {
        temp.write("R/song.mp3", "song");
        temp.write("R/A/a.txt", "a");
        temp.makeFolder("R/L");
        ASSERT_EQ(mkfifo((temp / "R/fifo").c_str(), 0644), 0);
        ASSERT_EQ(mkfifo((temp / "R/A/fifo").c_str(), 0644), 0);
        // O_RDWR opens a FIFO without waiting for a reader.
        fifoWriter = open((temp / "R/fifo").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(fifoWriter, 0);
        ASSERT_EQ(write(fifoWriter, "waiting", 7), 7);
        makeSocket("R/socket");
        makeSocket("R/A/socket");
        makeLink("nowhere", "R/dangling");
        makeLink("../nowhere", "R/A/dangling");
        makeLink("fifo", "R/to fifo");
        makeLink("b", "R/L/a");
        makeLink("a", "R/L/b");
        makeLink("self", "R/L/self");
        makeLink("..", "R/L/up");
        makeLink(temp / "R", "R/L/root");
    }

    // Runs the add in a child; each entry as its path below the temporary folder, its size and
    // whether it has a tag.
    std::vector<std::string> addInChild(std::unique_ptr<Worker> worker) {
        const ChildOutcome child = testing_support::runInChild(
            [&] {
                if (!registry.start(std::move(worker)))
                    throw std::runtime_error("the add did not start");
                registry.wait();
                std::vector<std::string> lines;
                for (int i = 0; i < list.count(); ++i)
                    lines.push_back(U8(list.entryOriginalPath(i)).substr(temp.path().size()) + " " +
                                    std::to_string(list.size(i)) +
                                    (list.hasTag(i) ? " tagged" : ""));
                return testing_support::joinLines(lines);
            },
            Watchdog);
        EXPECT_EQ(child.kind, ChildOutcome::Done) << child.text;
        return testing_support::splitLines(child.text);
    }

    // The entry an item gives: its path and its own size (lstat).
    std::string line(const std::string& relative) const {
        struct stat st {};
        const std::string path = temp / relative;
        EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
        return relative + " " + std::to_string(st.st_size);
    }

    void expectFifoStillHoldsItsData() {
        char buffer[16];
        EXPECT_EQ(read(fifoWriter, buffer, sizeof buffer), 7);
        EXPECT_EQ(std::string(buffer, 7), "waiting");
    }
};

std::vector<std::string> sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST_F(AddFaultsFixture, AFolderWithSpecialItemsIsAddedWithoutBlocking) {
    makeTree();
    const Snapshot before = snapshot(temp.path());
    const std::vector<std::string> own = {line("R/song.mp3"), line("R/fifo"), line("R/socket"),
                                          line("R/dangling"), line("R/to fifo")};
    std::vector<std::string> tree = own;
    for (const char* item : {"R/A/a.txt", "R/A/fifo", "R/A/socket", "R/A/dangling", "R/L/a",
                             "R/L/b", "R/L/self", "R/L/up", "R/L/root"})
        tree.push_back(line(item));
    struct Walk {
        const char* title;
        bool withSubfolders;
        const std::vector<std::string>& expected;
    };
    const Walk walks[] = {{"the folder alone", false, own}, {"the tree", true, tree}};
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.title);
        const auto listed = addInChild(
            std::make_unique<AddFolderWorker>(list, undo, T(temp / "R"), walk.withSubfolders));
        EXPECT_EQ(sorted(listed), sorted(walk.expected));
        EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size());
    }
    expectFifoStillHoldsItsData();
    EXPECT_EQ(snapshot(temp.path()), before);
}

TEST_F(AddFaultsFixture, ChosenSpecialFilesAreAddedAndAPathNotToBeFoundEndsTheRun) {
    makeTree();
    const Snapshot before = snapshot(temp.path());
    struct Choice {
        const char* title;
        std::vector<std::string> paths;
        std::vector<std::string> expected;
    };
    const Choice choices[] = {
        // A link that leads to no regular file shows its own size, as in a folder's listing.
        {"a FIFO, a link to it and a socket",
         {"R/fifo", "R/to fifo", "R/socket", "R/song.mp3"},
         {line("R/fifo"), line("R/to fifo"), line("R/socket"), line("R/song.mp3")}},
        // A link is there while its name is, whatever it leads to.
        {"a dangling link",
         {"R/song.mp3", "R/dangling", "R/A/a.txt"},
         {line("R/song.mp3"), line("R/dangling"), line("R/A/a.txt")}},
        {"links that loop", {"R/L/a", "R/song.mp3"}, {line("R/L/a"), line("R/song.mp3")}},
        {"a link to itself", {"R/L/self", "R/song.mp3"}, {line("R/L/self"), line("R/song.mp3")}},
        {"a path not to be found", {"R/song.mp3", "R/gone.mp3", "R/A/a.txt"}, {line("R/song.mp3")}},
        {"a path through a dangling link", {"R/dangling/a.mp3", "R/song.mp3"}, {}},
    };
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.title);
        std::vector<Text> thePaths;
        for (const auto& relative : choice.paths)
            thePaths.push_back(T(temp / relative));
        EXPECT_EQ(addInChild(std::make_unique<AddFilesWorker>(list, undo, std::move(thePaths))),
                  choice.expected);
    }
    expectFifoStillHoldsItsData();
    EXPECT_EQ(snapshot(temp.path()), before);
}

} // namespace

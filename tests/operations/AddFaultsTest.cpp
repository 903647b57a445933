// Adding folders and files that hold what must never be read or entered: FIFOs (one with a
// writer and data waiting in it), UNIX sockets, dangling links and links that loop. Every add
// runs in a forked child that is killed when it does not end in time, so that a blocking open
// fails the test instead of hanging it; nothing on disk changes and no file is listed twice.

#include "OperationFixture.h"
#include "operations/ThrAddFiles.h"
#include "operations/ThrAddFolder.h"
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

using testing_support::Snapshot;
using testing_support::TChildOutcome;
using testing_support::TSnapshot;

namespace {

constexpr int Watchdog = 60; // seconds; an add of a few files ends long before

struct AddFaultsFixture : OperationFixture {
    int fifoWriter = -1; // holds "waiting" in R/fifo, for as long as the test runs

    ~AddFaultsFixture() override {
        if (fifoWriter >= 0)
            close(fifoWriter);
    }

    void MakeSocket(const std::string& relative) {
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
    void MakeLink(const std::string& target, const std::string& relative) {
        ASSERT_EQ(symlink(target.c_str(), (temp / relative).c_str()), 0);
    }

    // R: a file, a FIFO with data waiting, a socket and a dangling link in R and in R/A; R/L
    // with links that loop: a and b to each other, one to itself, one to its folder's parent and
    // one to R by its full path.
    void MakeTree() {
        temp.Write("R/song.mp3", "song");
        temp.Write("R/A/a.txt", "a");
        temp.MakeFolder("R/L");
        ASSERT_EQ(mkfifo((temp / "R/fifo").c_str(), 0644), 0);
        ASSERT_EQ(mkfifo((temp / "R/A/fifo").c_str(), 0644), 0);
        // O_RDWR opens a FIFO without waiting for a reader.
        fifoWriter = open((temp / "R/fifo").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(fifoWriter, 0);
        ASSERT_EQ(write(fifoWriter, "waiting", 7), 7);
        MakeSocket("R/socket");
        MakeSocket("R/A/socket");
        MakeLink("nowhere", "R/dangling");
        MakeLink("../nowhere", "R/A/dangling");
        MakeLink("fifo", "R/to fifo");
        MakeLink("b", "R/L/a");
        MakeLink("a", "R/L/b");
        MakeLink("self", "R/L/self");
        MakeLink("..", "R/L/up");
        MakeLink(temp / "R", "R/L/root");
    }

    // Runs the add in a child; each entry as its path below the temporary folder, its size and
    // whether it has a tag.
    std::vector<std::string> AddInChild(std::unique_ptr<TZbThread> worker) {
        const TChildOutcome child = testing_support::RunInChild(
            [&] {
                if (!registry.Start(std::move(worker)))
                    throw std::runtime_error("the add did not start");
                registry.Wait();
                std::vector<std::string> lines;
                for (int i = 0; i < list.Count(); ++i)
                    lines.push_back(U8(list.EntryOriginalPath(i)).substr(temp.Path().size()) + " " +
                                    std::to_string(list.Size(i)) +
                                    (list.HasTag(i) ? " tagged" : ""));
                return testing_support::JoinLines(lines);
            },
            Watchdog);
        EXPECT_EQ(child.Kind, TChildOutcome::Done) << child.Text;
        return testing_support::SplitLines(child.Text);
    }

    std::string Line(const std::string& relative, bool followLink = false) const {
        struct stat st {};
        const std::string path = temp / relative;
        EXPECT_EQ(followLink ? stat(path.c_str(), &st) : lstat(path.c_str(), &st), 0) << path;
        return relative + " " + std::to_string(st.st_size);
    }

    void ExpectFifoStillHoldsItsData() {
        char buffer[16];
        EXPECT_EQ(read(fifoWriter, buffer, sizeof buffer), 7);
        EXPECT_EQ(std::string(buffer, 7), "waiting");
    }
};

std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST_F(AddFaultsFixture, AFolderWithSpecialItemsIsAddedWithoutBlocking) {
    MakeTree();
    const TSnapshot before = Snapshot(temp.Path());
    const std::vector<std::string> own = {Line("R/song.mp3"), Line("R/fifo"), Line("R/socket"),
                                          Line("R/dangling"), Line("R/to fifo")};
    std::vector<std::string> tree = own;
    for (const char* item : {"R/A/a.txt", "R/A/fifo", "R/A/socket", "R/A/dangling", "R/L/a",
                             "R/L/b", "R/L/self", "R/L/up", "R/L/root"})
        tree.push_back(Line(item));
    struct TWalk {
        const char* Title;
        bool WithSubfolders;
        const std::vector<std::string>& Expected;
    };
    const TWalk walks[] = {{"the folder alone", false, own}, {"the tree", true, tree}};
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.Title);
        const auto listed = AddInChild(
            std::make_unique<ThrAddFolder>(list, undo, T(temp / "R"), walk.WithSubfolders));
        EXPECT_EQ(Sorted(listed), Sorted(walk.Expected));
        EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size());
    }
    ExpectFifoStillHoldsItsData();
    EXPECT_EQ(Snapshot(temp.Path()), before);
}

TEST_F(AddFaultsFixture, ChosenSpecialFilesAreAddedAndAPathNotToBeFoundEndsTheRun) {
    MakeTree();
    const TSnapshot before = Snapshot(temp.Path());
    struct TChoice {
        const char* Title;
        std::vector<std::string> Paths;
        std::vector<std::string> Expected;
    };
    const TChoice choices[] = {
        {"a FIFO, a link to it and a socket",
         {"R/fifo", "R/to fifo", "R/socket", "R/song.mp3"},
         {Line("R/fifo"), Line("R/to fifo", true), Line("R/socket"), Line("R/song.mp3")}},
        {"a dangling link", {"R/song.mp3", "R/dangling", "R/A/a.txt"}, {Line("R/song.mp3")}},
        {"links that loop", {"R/L/a", "R/song.mp3"}, {}},
        {"a link to itself", {"R/L/self", "R/song.mp3"}, {}},
    };
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.Title);
        std::vector<TText> paths;
        for (const auto& relative : choice.Paths)
            paths.push_back(T(temp / relative));
        EXPECT_EQ(AddInChild(std::make_unique<ThrAddFiles>(list, undo, std::move(paths))),
                  choice.Expected);
    }
    ExpectFifoStillHoldsItsData();
    EXPECT_EQ(Snapshot(temp.Path()), before);
}

} // namespace

// The add of a tree whose folders are listed and read on a pool ahead of the insertion, on a
// real tree of many folders: the entries come in the order of a plain recursive walk with
// their sizes and tags, a stop keeps the entries before it and leaves nothing open, and folders
// that go or change while the walk is under way are told and read as the walk meets them.
// Also the read-ahead itself, with threads and without, against the same walk.

#include "OperationFixture.h"
#include "operations/AddFolderWorker.h"
#include "operations/FolderReadAhead.h"
#include "support/ConfinedChild.h"
#include "text/NaturalOrder.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace morwick;
using namespace morwick::operations;

namespace {

std::string taggedContent(const std::string& title, std::size_t audio) {
    std::string block(128, '\0');
    block.replace(0, 3, "TAG");
    block.replace(3, title.size(), title);
    return std::string(audio, 'a') + block;
}

int openDescriptors() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

struct ReadAheadFixture : OperationFixture {
    // R: folders three deep, one of them with many files (several runs of reads), empty
    // folders, a hidden folder, names that sort by number, every third file tagged.
    void makeTree() {
        int made = 0;
        const auto file = [&](const std::string& relative) {
            ++made;
            const std::size_t size = static_cast<std::size_t>(made * 7 % 300);
            temp.write(relative, made % 3 == 0 ? taggedContent("t" + std::to_string(made), size)
                                               : std::string(size, 'z'));
        };
        for (int a = 1; a <= 12; ++a) {
            const std::string artist = "R/Artist " + std::to_string(a) + "/";
            for (int b = 1; b <= 3; ++b) {
                const std::string album = artist + "Album " + std::to_string(13 - b) + "/";
                for (int t = 1; t <= (a == 5 && b == 2 ? 150 : 4); ++t)
                    file(album + std::to_string(t) + " - song.mp3");
                if (b == 3)
                    file(album + "CD 10/x.txt");
            }
            file(artist + "notes.txt");
            temp.makeFolder(artist + "Empty");
        }
        file("R/.hidden/never.mp3");
        file("R/top.txt");
    }

    // A plain recursive walk: subfolders (not hidden) in natural order, each with everything
    // below it, then the folder's files in natural order; each as "path size [title]".
    void walk(const std::string& relative, std::vector<std::string>& lines) const {
        std::vector<std::string> names;
        DIR* dir = opendir((temp / relative).c_str());
        ASSERT_NE(dir, nullptr);
        while (const dirent* ent = readdir(dir))
            if (std::string(ent->d_name) != "." && std::string(ent->d_name) != "..")
                names.emplace_back(ent->d_name);
        closedir(dir);
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return text::compareNatural(text::fromUtf8(a), text::fromUtf8(b)) < 0;
        });
        std::vector<std::string> files;
        for (const std::string& name : names) {
            struct stat st {};
            ASSERT_EQ(lstat((temp / (relative + name)).c_str(), &st), 0);
            if (!S_ISDIR(st.st_mode)) {
                files.push_back(name);
            } else if (name[0] != '.') {
                walk(relative + name + "/", lines);
            }
        }
        for (const std::string& name : files) {
            const std::string content = temp.read(relative + name);
            std::string line = relative + name + " " + std::to_string(content.size());
            // A block is a tag only after something: a file of the block alone has none.
            if (content.size() > 128 && content.compare(content.size() - 128, 3, "TAG") == 0)
                line += " " + std::string(content.c_str() + content.size() - 125);
            lines.push_back(line);
        }
    }
    std::vector<std::string> walked(const std::string& relative) const {
        std::vector<std::string> lines;
        walk(relative, lines);
        return lines;
    }

    std::vector<std::string> listed() const {
        std::vector<std::string> lines;
        for (int i = 0; i < list.count(); ++i) {
            std::string line = U8(list.entryOriginalPath(i)).substr(temp.path().size()) + " " +
                               std::to_string(list.size(i));
            list.readEntry(i, [&](const filelist::FileEntry& entry) {
                if (entry.tagRecord)
                    line += " " + U8(entry.tagRecord->title.text());
            });
            lines.push_back(line);
        }
        return lines;
    }

    std::unique_ptr<AddFolderWorker> adder() {
        return std::make_unique<AddFolderWorker>(list, undo, T(temp / "R"), true);
    }
    // The subfolders of a folder of the temporary one, in the walk's order.
    std::vector<std::string> subfolders(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(temp / relative))
            if (entry.is_directory() && entry.path().filename().string()[0] != '.')
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return text::compareNatural(text::fromUtf8(a), text::fromUtf8(b)) < 0;
        });
        return names;
    }
    // The lines of walked() without those below folder.
    static std::vector<std::string> without(std::vector<std::string> lines,
                                            const std::string& folder) {
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [&](const std::string& line) {
                                       return line.compare(0, folder.size(), folder) == 0;
                                   }),
                    lines.end());
        return lines;
    }
};

TEST_F(ReadAheadFixture, ATreeOfManyFoldersComesInTheWalkOrderWithSizesAndTags) {
    makeTree();
    const std::vector<std::string> expected = walked("R/");
    ASSERT_GT(expected.size(), 300u);
    const int descriptors = openDescriptors();
    run(adder());
    EXPECT_EQ(listed(), expected);
    EXPECT_TRUE(host.unreadable().empty());
    EXPECT_EQ(openDescriptors(), descriptors);
}

TEST_F(ReadAheadFixture, AStopKeepsTheEntriesBeforeItAndLeavesNothingOpen) {
    makeTree();
    const std::vector<std::string> expected = walked("R/");
    const int descriptors = openDescriptors();
    for (const int k : {0, 1, 40, 200, static_cast<int>(expected.size()) - 1}) {
        SCOPED_TRACE(k);
        list.clear();
        auto worker = adder();
        AddFolderWorker* raw = worker.get();
        worker->setBeforeEntry([raw, k](int reached) {
            if (reached == k)
                raw->terminate();
        });
        run(std::move(worker));
        EXPECT_EQ(listed(), std::vector<std::string>(expected.begin(), expected.begin() + k));
        EXPECT_EQ(openDescriptors(), descriptors);
    }
}

// Once the walk is under way, read ahead or not: a folder removed is told as gone and passed
// over, a folder put in the place of another is the one listed, and a folder removed while
// the walk is below it has its own files out of reach (told) while what was read below stays.
TEST_F(ReadAheadFixture, FoldersThatChangeMidWalkAreToldAndReadAsTheWalkMeetsThem) {
    makeTree();
    const std::vector<std::string> artists = subfolders("R");
    ASSERT_EQ(artists.size(), 12u);
    const std::string gone = "R/" + artists[6] + "/";
    const std::string replaced = "R/" + artists[8] + "/";
    temp.write("Other/b.txt", "bb");
    temp.write("Other/a.txt", "a");
    temp.write("Other/Inner/i.txt", "iii");
    const std::vector<std::string> before = walked("R/");

    std::vector<std::string> expected = without(without(before, gone), replaced);
    // What the folder put in the other's place gives, at the other's place.
    const std::string after = "R/" + artists[9] + "/";
    const auto at = std::find_if(expected.begin(), expected.end(), [&](const std::string& line) {
        return line.compare(0, after.size(), after) == 0;
    });
    ASSERT_NE(at, expected.end());
    expected.insert(at, {replaced + "Inner/i.txt 3", replaced + "a.txt 1", replaced + "b.txt 2"});

    auto worker = adder();
    worker->setBeforeEntry([&](int reached) {
        if (reached != 0)
            return;
        std::filesystem::remove_all(temp / gone);
        const std::string place = temp / replaced.substr(0, replaced.size() - 1);
        std::filesystem::rename(place, temp / "R/.moved");
        std::filesystem::rename(temp / "Other", place);
    });
    run(std::move(worker));
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(host.unreadable(),
              std::vector<std::string>{temp / gone + " " + std::to_string(ENOENT)});
}

TEST_F(ReadAheadFixture, AFolderRemovedWhileTheWalkIsBelowItLosesItsOwnFiles) {
    temp.write("R/A/B/C/c1.txt", "1");
    temp.write("R/A/B/C/c2.txt", "22");
    temp.write("R/A/B/b.txt", "b");
    temp.write("R/A/a.txt", "a");
    temp.write("R/r.txt", "r");
    auto worker = adder();
    worker->setBeforeEntry([&](int reached) {
        if (reached == 0)
            std::filesystem::remove_all(temp / "R/A/B");
    });
    run(std::move(worker));
    // C's files were read with its listing, before the first entry went in.
    EXPECT_EQ(listed(), (std::vector<std::string>{"R/A/B/C/c1.txt 1", "R/A/B/C/c2.txt 2",
                                                  "R/A/a.txt 1", "R/r.txt 1"}));
    EXPECT_EQ(host.unreadable(),
              std::vector<std::string>{temp / "R/A/B/" + " " + std::to_string(ENOENT)});
}

// A folder put in the place of one the walk is below: its files are those of the listing,
// looked for in the folder now at the path, as a folder opened again by its path gives them.
TEST_F(ReadAheadFixture, AFolderReplacedWhileTheWalkIsBelowItHasItsFilesLookedForAgain) {
    temp.write("R/A/B/b.txt", "b");
    temp.write("R/A/a.txt", "a");
    temp.write("R/A/z.txt", "z");
    temp.write("R/r.txt", "r");
    temp.write("New/a.txt", "new a");
    temp.write("New/new.txt", "n");
    auto worker = adder();
    worker->setBeforeEntry([&](int reached) {
        if (reached == 0) {
            std::filesystem::rename(temp / "R/A", temp / "R/.old");
            std::filesystem::rename(temp / "New", temp / "R/A");
        }
    });
    run(std::move(worker));
    EXPECT_EQ(listed(), (std::vector<std::string>{"R/A/B/b.txt 1", "R/A/a.txt 5", "R/r.txt 1"}));
    EXPECT_TRUE(host.unreadable().empty());
}

// A folder that may no longer be read once the walk is under way, read ahead or not, is told
// and passed over when the walk comes to it, as a folder unreadable from the start is.
TEST_F(ReadAheadFixture, AFolderThatCannotBeReadMidWalkIsToldWhenTheWalkMeetsIt) {
    makeTree();
    const std::vector<std::string> artists = subfolders("R");
    const std::string shut = "R/" + artists[7] + "/";
    const std::string shutAlbum = "R/" + artists[2] + "/" + subfolders("R/" + artists[2])[1] + "/";
    const std::vector<std::string> expected = without(without(walked("R/"), shut), shutAlbum);
    const testing_support::ChildOutcome child = testing_support::runBoundByModes(
        [&] {
            auto worker = adder();
            worker->setBeforeEntry([&](int reached) {
                if (reached == 0) {
                    chmod((temp / shut).c_str(), 0);
                    chmod((temp / shutAlbum).c_str(), 0);
                }
            });
            if (!registry.start(std::move(worker)))
                throw std::runtime_error("the add did not start");
            registry.wait();
            std::vector<std::string> lines = listed();
            for (const std::string& told : host.unreadable())
                lines.push_back("told " + told.substr(temp.path().size()));
            return testing_support::joinLines(lines);
        },
        temp.path());
    if (child.kind == testing_support::ChildOutcome::Skipped)
        GTEST_SKIP() << child.text;
    ASSERT_EQ(child.kind, testing_support::ChildOutcome::Done) << child.text;
    std::vector<std::string> lines = expected;
    for (const std::string& folder : {shutAlbum, shut})
        lines.push_back("told " + folder + " " + std::to_string(EACCES));
    EXPECT_EQ(testing_support::splitLines(child.text), lines);
}

// The read-ahead alone, walked as the add walks it: the same folders, files and reads with a
// pool of threads as without one, whatever the order the threads get to them.
TEST_F(ReadAheadFixture, ThePoolReadsWhatTheWalkAloneReads) {
    makeTree();
    const auto walkAll = [&](unsigned threads) {
        FolderReadAhead ahead(true, threads);
        std::vector<std::string> lines;
        std::vector<std::shared_ptr<FolderReadAhead::Folder>> stack{ahead.start(temp / "R/")};
        std::vector<std::size_t> next{0};
        while (!stack.empty()) {
            FolderReadAhead::Folder& folder = *stack.back();
            if (next.back() < folder.subfolders.size()) {
                std::shared_ptr<FolderReadAhead::Folder> below = folder.subfolders[next.back()++];
                int error = 0;
                EXPECT_TRUE(ahead.enter(below, error)) << below->pathBytes;
                EXPECT_EQ(error, 0);
                stack.push_back(below);
                next.push_back(0);
                continue;
            }
            for (std::size_t k = 0; k < folder.files.size(); ++k) {
                if (k % FolderReadAhead::RunFiles == 0)
                    ahead.waitRun(folder, k / FolderReadAhead::RunFiles);
                const ListedFileRead& read = folder.fileRead(k);
                std::string line = folder.pathBytes.substr(temp.path().size()) +
                                   std::string(folder.listing.name(folder.files[k])) + " " +
                                   std::to_string(read.size);
                if (read.hasRecord)
                    line += " " + U8(read.record.id3v1.title.text());
                EXPECT_TRUE(read.found);
                lines.push_back(line);
            }
            ahead.leave(folder);
            stack.pop_back();
            next.pop_back();
        }
        return lines;
    };
    const std::vector<std::string> expected = walked("R/");
    EXPECT_EQ(walkAll(0), expected);
    EXPECT_EQ(walkAll(3), expected);
}

} // namespace

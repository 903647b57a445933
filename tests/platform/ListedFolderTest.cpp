#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"
#include "support/OpenWatch.h"

#include <array>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace morwick;
using namespace morwick::platform;

using namespace platform;
using testing_support::callOnFifo;
using testing_support::makeNullDevice;
using testing_support::numbered;
using testing_support::OpenWatch;
using testing_support::writeFile;

namespace {

constexpr std::size_t count = 128;

enum class Kind { File, Folder, Link, Fifo };

struct ItemCase {
    const char* name;
    Kind kind;
    std::string content; // file content, or link target
};

const ItemCase ItemCases[] = {
    {"tagged.mp3", Kind::File, numbered(300)},
    {"short", Kind::File, numbered(50)},
    {"exactly 128", Kind::File, numbered(128)},
    {"empty", Kind::File, ""},
    {".hidden.mp3", Kind::File, numbered(129)},
    {"sub", Kind::Folder, ""},
    {".hiddensub", Kind::Folder, ""},
    {"tofile", Kind::Link, "tagged.mp3"},
    {"toshort", Kind::Link, "short"},
    {"tofolder", Kind::Link, "sub"},
    {"dangling", Kind::Link, "nowhere/at/all"},
    {"fifo", Kind::Fifo, ""},
    {"na\xefve \xff.mp3", Kind::File, numbered(200)}, // not valid UTF-8, kept as bytes
};

void create(const TempFolder& root, const ItemCase& c) {
    const std::string path = root / c.name;
    switch (c.kind) {
    case Kind::File:
        writeFile(path, c.content);
        break;
    case Kind::Folder:
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        break;
    case Kind::Link:
        ASSERT_EQ(symlink(c.content.c_str(), path.c_str()), 0);
        break;
    case Kind::Fifo:
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        break;
    }
}

struct Read {
    bool found = false;
    std::uint64_t size = 0;
    ReadTailResult tail = ReadTailResult::Failed;
    std::string bytes; // the tail when Ok
};

Read readItem(const ListedFolder& listing, std::size_t i) {
    Read read;
    std::array<unsigned char, count> buffer{};
    read.found = listing.readFile(i, buffer.data(), count, read.size, read.tail);
    if (read.tail == ReadTailResult::Ok)
        read.bytes.assign(buffer.begin(), buffer.end());
    return read;
}

} // namespace

// What the walk of an add relies on: the items and flags of listFolder, and the size that
// entrySize and the tail that readTail give for the item's path.
TEST(ListedFolder, GivesWhatListFolderAndReadTailGiveForEveryKindOfItem) {
    TempFolder root;
    for (const auto& c : ItemCases)
        create(root, c);
    std::vector<FolderItem> expected;
    ASSERT_TRUE(listFolder(root.path(), [&](const FolderItem& item) {
        expected.push_back(item);
        return true;
    }));

    const auto reads = callOnFifo(root / "fifo", [&] {
        ListedFolder listing;
        EXPECT_TRUE(listing.read(root.path()));
        std::vector<std::pair<FolderItem, Read>> got;
        for (std::size_t i = 0; i < listing.count(); ++i) {
            FolderItem item;
            item.name = listing.name(i);
            item.isFolder = listing.isFolder(i);
            item.isHidden = listing.isHidden(i);
            got.emplace_back(item, item.isFolder ? Read() : readItem(listing, i));
        }
        return got;
    });

    ASSERT_EQ(reads.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [item, read] = reads[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(item.name, expected[i].name); // the same order
        EXPECT_EQ(item.isFolder, expected[i].isFolder);
        EXPECT_EQ(item.isHidden, expected[i].isHidden);
        if (item.isFolder)
            continue;
        EXPECT_TRUE(read.found);
        std::uint64_t byPath = 0;
        EXPECT_TRUE(entrySize(root / item.name, byPath));
        EXPECT_EQ(read.size, byPath);
        std::array<unsigned char, count> buffer{};
        std::uint64_t size = 0;
        const ReadTailResult tail = item.name == "fifo"
                                        ? ReadTailResult::NotRegular
                                        : readTail(root / item.name, buffer.data(), count, size);
        EXPECT_EQ(read.tail, tail);
        if (tail == ReadTailResult::Ok) {
            EXPECT_EQ(read.bytes, std::string(buffer.begin(), buffer.end()));
        }
    }
}

// A link is read through only when it leads to a regular file, and then shows that file's size;
// anything else shows the link's own size. A FIFO or device, listed or reached through a link,
// is never opened.
TEST(ListedFolder, OpensOnlyRegularFilesAndShowsATargetsSizeOnlyForThem) {
    TempFolder root;
    const std::string content = numbered(300);
    writeFile(root / "file", content);
    ASSERT_EQ(mkdir((root / "folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0644), 0);
    if (!makeNullDevice(root / "device"))
        GTEST_SKIP() << "device nodes cannot be made here";
    const struct {
        const char* name;
        const char* target; // of the link, or none for the file itself
        std::uint64_t size;
        ReadTailResult tail;
    } cases[] = {
        {"file", nullptr, 300, ReadTailResult::Ok},
        {"fifo", nullptr, 0, ReadTailResult::NotRegular},
        {"device", nullptr, 0, ReadTailResult::NotRegular},
        {"to file", "file", 300, ReadTailResult::Ok},
        {"to to file", "to file", 300, ReadTailResult::Ok},
        {"to fifo", "fifo", 4, ReadTailResult::NotRegular},
        {"to device", "device", 6, ReadTailResult::NotRegular},
        {"to folder", "folder", 6, ReadTailResult::NotRegular},
        {"dangling", "nowhere at all", 14, ReadTailResult::Failed},
    };
    for (const auto& c : cases) {
        if (c.target != nullptr) {
            ASSERT_EQ(symlink(c.target, (root / c.name).c_str()), 0);
        }
    }
    OpenWatch watch;
    for (const char* watched : {"file", "fifo", "device"})
        ASSERT_TRUE(watch.watch(root / watched)) << watched;

    ListedFolder listing;
    ASSERT_TRUE(listing.read(root.path()));
    std::map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < listing.count(); ++i)
        index[std::string(listing.name(i))] = i;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(index.count(c.name), 1u);
        const Read read =
            callOnFifo(root / "fifo", [&] { return readItem(listing, index[c.name]); });
        EXPECT_TRUE(read.found);
        EXPECT_EQ(read.size, c.size);
        EXPECT_EQ(read.tail, c.tail);
        if (c.tail == ReadTailResult::Ok) {
            EXPECT_EQ(read.bytes, content.substr(content.size() - count));
        }
        const bool readsTheFile = c.tail == ReadTailResult::Ok;
        EXPECT_EQ(watch.opened(),
                  readsTheFile ? std::set<std::string>{root / "file"} : std::set<std::string>{});
    }
}

// A name listed as a regular file is opened without a stat first; should a link have taken the
// name since, it is not followed to whatever it leads to.
TEST(ListedFolder, AFileReplacedByALinkSinceTheListingIsNotFollowed) {
    TempFolder root;
    writeFile(root / "song.mp3", numbered(300));
    ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0644), 0);
    ListedFolder listing;
    ASSERT_TRUE(listing.read(root.path()));
    std::size_t song = listing.count();
    for (std::size_t i = 0; i < listing.count(); ++i)
        if (listing.name(i) == "song.mp3")
            song = i;
    ASSERT_LT(song, listing.count());
    ASSERT_EQ(unlink((root / "song.mp3").c_str()), 0);
    ASSERT_EQ(symlink("fifo", (root / "song.mp3").c_str()), 0);
    OpenWatch watch;
    ASSERT_TRUE(watch.watch(root / "fifo"));

    const Read read = callOnFifo(root / "fifo", [&] { return readItem(listing, song); });
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.tail, ReadTailResult::Failed);
    EXPECT_EQ(read.size, 4u); // the link's own
    EXPECT_EQ(watch.opened(), std::set<std::string>{});
}

TEST(ListedFolder, AFifoWithDataIsNotConsumed) {
    TempFolder root;
    const std::string fifo = root / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const std::string data = numbered(200);
    ASSERT_EQ(write(writer, data.data(), data.size()), static_cast<ssize_t>(data.size()));

    const Read read = callOnFifo(fifo, [&] {
        ListedFolder listing;
        EXPECT_TRUE(listing.read(root.path()));
        EXPECT_EQ(listing.count(), 1u);
        return listing.count() == 1 ? readItem(listing, 0) : Read();
    });
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.tail, ReadTailResult::NotRegular);
    std::string back(data.size() + 1, 0);
    EXPECT_EQ(::read(reader, back.data(), back.size()), static_cast<ssize_t>(data.size()));
    close(writer);
    close(reader);
}

TEST(ListedFolder, AnItemGoneSinceTheListingIsNotFound) {
    TempFolder root;
    writeFile(root / "gone", numbered(300));
    ASSERT_EQ(symlink("target", (root / "gone link").c_str()), 0);
    ListedFolder listing;
    ASSERT_TRUE(listing.read(root.path()));
    ASSERT_EQ(listing.count(), 2u);
    ASSERT_EQ(unlink((root / "gone").c_str()), 0);
    ASSERT_EQ(unlink((root / "gone link").c_str()), 0);
    for (std::size_t i = 0; i < listing.count(); ++i)
        EXPECT_FALSE(readItem(listing, i).found) << listing.name(i);
}

TEST(ListedFolder, ClosedKeepsItsItemsAndReadsAgainOnlyWhenReopened) {
    TempFolder root;
    const std::string content = numbered(300);
    writeFile(root / "f", content);
    ListedFolder listing;
    ASSERT_TRUE(listing.read(root.path()));
    listing.close();
    ASSERT_EQ(listing.count(), 1u);
    EXPECT_EQ(listing.name(0), "f");
    EXPECT_FALSE(readItem(listing, 0).found);

    ASSERT_TRUE(listing.reopen());
    const Read read = readItem(listing, 0);
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.size, content.size());
    EXPECT_EQ(read.bytes, content.substr(content.size() - count));

    // A folder gone meanwhile cannot be opened again.
    TempFolder other;
    ASSERT_TRUE(listing.read(other.path()));
    listing.close();
    ASSERT_EQ(rmdir(other.path().c_str()), 0);
    EXPECT_FALSE(listing.reopen());
}

// The walk puts a listing in its own order: each item keeps its name, kind and file.
TEST(ListedFolder, ReorderedItemsKeepTheirNamesKindsAndFiles) {
    TempFolder root;
    writeFile(root / "a", numbered(300));
    writeFile(root / "b", numbered(200));
    ASSERT_EQ(mkdir((root / "c").c_str(), 0755), 0);
    ListedFolder listing;
    ASSERT_TRUE(listing.read(root.path()));
    ASSERT_EQ(listing.count(), 3u);
    std::vector<std::uint32_t> reversed;
    std::vector<std::string> names;
    for (std::size_t i = listing.count(); i-- > 0;) {
        reversed.push_back(static_cast<std::uint32_t>(i));
        names.emplace_back(listing.name(i));
    }
    listing.reorder(reversed);
    for (std::size_t i = 0; i < listing.count(); ++i) {
        EXPECT_EQ(listing.name(i), names[i]);
        EXPECT_EQ(listing.isFolder(i), names[i] == "c");
        if (names[i] != "c") {
            EXPECT_EQ(readItem(listing, i).size, names[i] == "a" ? 300u : 200u);
        }
    }
    // An order of another length leaves the items alone.
    listing.reorder({0});
    EXPECT_EQ(listing.name(0), names[0]);
    EXPECT_EQ(listing.count(), 3u);
}

TEST(ListedFolder, FalseWithNoItemsForWhatIsNoFolder) {
    TempFolder root;
    writeFile(root / "file", "x");
    ListedFolder listing;
    ASSERT_TRUE(listing.read(root.path()));
    for (const std::string& path : {root / "missing", root / "file", root / "file/"}) {
        EXPECT_FALSE(listing.read(path)) << path;
        EXPECT_EQ(listing.count(), 0u) << path;
    }
}

TEST(ListedFolder, ManyItemsBeyondOneBufferOfRecords) {
    TempFolder root;
    std::map<std::string, std::uint64_t> sizes;
    for (int i = 0; i < 1500; ++i) {
        const std::string name =
            "a rather long file name to fill the buffer, number " + std::to_string(i) + ".mp3";
        writeFile(root / name, std::string(static_cast<std::size_t>(i % 300), 'z'));
        sizes[name] = static_cast<std::uint64_t>(i % 300);
    }
    ListedFolder listing;
    ASSERT_TRUE(listing.read(root.path()));
    ASSERT_EQ(listing.count(), sizes.size());
    std::map<std::string, std::uint64_t> got;
    for (std::size_t i = 0; i < listing.count(); ++i)
        got[std::string(listing.name(i))] = readItem(listing, i).size;
    EXPECT_EQ(got, sizes);
}

// Without a tail to read, an item's size comes from its stat alone: the same size as when its
// tail is read, and for every kind, with no file opened at all.
TEST(ListedFolder, WithoutATailNothingIsOpenedAndEachItemKeepsItsSize) {
    TempFolder root;
    for (const auto& c : ItemCases)
        create(root, c);
    ASSERT_EQ(symlink("fifo", (root / "to fifo").c_str()), 0);
    OpenWatch watch;
    for (const char* watched : {"tagged.mp3", "short", "exactly 128", "empty", "fifo"})
        ASSERT_TRUE(watch.watch(root / watched)) << watched;
    ListedFolder listing;
    ASSERT_TRUE(listing.read(root.path()));
    std::size_t files = 0;
    for (std::size_t i = 0; i < listing.count(); ++i) {
        if (listing.isFolder(i))
            continue;
        const std::string name(listing.name(i));
        SCOPED_TRACE(name);
        ++files;
        std::uint64_t size = 1234;
        ReadTailResult tail = ReadTailResult::Ok;
        EXPECT_TRUE(listing.readFile(i, nullptr, 0, size, tail));
        std::uint64_t byPath = 0;
        ASSERT_TRUE(entrySize(root / name, byPath));
        EXPECT_EQ(size, byPath);
        EXPECT_NE(tail, ReadTailResult::Ok);
    }
    EXPECT_EQ(files, 12u);
    EXPECT_EQ(watch.opened(), std::set<std::string>{});

    // A file gone since the listing is not found, as when its tail is read.
    ASSERT_EQ(unlink((root / "short").c_str()), 0);
    for (std::size_t i = 0; i < listing.count(); ++i) {
        if (listing.name(i) != "short")
            continue;
        std::uint64_t size = 0;
        ReadTailResult tail = ReadTailResult::Ok;
        EXPECT_FALSE(listing.readFile(i, nullptr, 0, size, tail));
    }
}

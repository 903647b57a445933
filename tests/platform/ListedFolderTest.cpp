#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"

#include <array>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace platform;
using testing_support::CallOnFifo;
using testing_support::Numbered;
using testing_support::WriteFile;

namespace {

constexpr std::size_t Count = 128;

enum class TKind { File, Folder, Link, Fifo };

struct TItemCase {
    const char* Name;
    TKind Kind;
    std::string Content; // file content, or link target
};

const TItemCase ItemCases[] = {
    {"tagged.mp3", TKind::File, Numbered(300)},
    {"short", TKind::File, Numbered(50)},
    {"exactly 128", TKind::File, Numbered(128)},
    {"empty", TKind::File, ""},
    {".hidden.mp3", TKind::File, Numbered(129)},
    {"sub", TKind::Folder, ""},
    {".hiddensub", TKind::Folder, ""},
    {"tofile", TKind::Link, "tagged.mp3"},
    {"toshort", TKind::Link, "short"},
    {"tofolder", TKind::Link, "sub"},
    {"dangling", TKind::Link, "nowhere/at/all"},
    {"fifo", TKind::Fifo, ""},
    {"na\xefve \xff.mp3", TKind::File, Numbered(200)}, // not valid UTF-8, kept as bytes
};

void Create(const TTempFolder& root, const TItemCase& c) {
    const std::string path = root / c.Name;
    switch (c.Kind) {
    case TKind::File:
        WriteFile(path, c.Content);
        break;
    case TKind::Folder:
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        break;
    case TKind::Link:
        ASSERT_EQ(symlink(c.Content.c_str(), path.c_str()), 0);
        break;
    case TKind::Fifo:
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        break;
    }
}

struct TRead {
    bool Found = false;
    std::uint64_t Size = 0;
    TReadTailResult Tail = TReadTailResult::Failed;
    std::string Bytes; // the tail when Ok
};

TRead ReadItem(const TListedFolder& listing, std::size_t i) {
    TRead read;
    std::array<unsigned char, Count> buffer{};
    read.Found = listing.ReadFile(i, buffer.data(), Count, read.Size, read.Tail);
    if (read.Tail == TReadTailResult::Ok)
        read.Bytes.assign(buffer.begin(), buffer.end());
    return read;
}

} // namespace

// What the walk of an add relies on: the items, flags and sizes of ListFolder, and the tail
// that ReadTail gives for the item's path.
TEST(ListedFolder, GivesWhatListFolderAndReadTailGiveForEveryKindOfItem) {
    TTempFolder root;
    for (const auto& c : ItemCases)
        Create(root, c);
    std::vector<TFolderItem> expected;
    ASSERT_TRUE(ListFolder(root.Path(), [&](const TFolderItem& item) {
        expected.push_back(item);
        return true;
    }));

    const auto reads = CallOnFifo(root / "fifo", [&] {
        TListedFolder listing;
        EXPECT_TRUE(listing.Read(root.Path()));
        std::vector<std::pair<TFolderItem, TRead>> got;
        for (std::size_t i = 0; i < listing.Count(); ++i) {
            TFolderItem item;
            item.Name = listing.Name(i);
            item.IsFolder = listing.IsFolder(i);
            item.IsHidden = listing.IsHidden(i);
            got.emplace_back(item, item.IsFolder ? TRead() : ReadItem(listing, i));
        }
        return got;
    });

    ASSERT_EQ(reads.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [item, read] = reads[i];
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(item.Name, expected[i].Name); // the same order
        EXPECT_EQ(item.IsFolder, expected[i].IsFolder);
        EXPECT_EQ(item.IsHidden, expected[i].IsHidden);
        if (item.IsFolder)
            continue;
        EXPECT_TRUE(read.Found);
        EXPECT_EQ(read.Size, expected[i].Size);
        std::array<unsigned char, Count> buffer{};
        std::uint64_t size = 0;
        const TReadTailResult tail = item.Name == "fifo"
                                         ? TReadTailResult::NotRegular
                                         : ReadTail(root / item.Name, buffer.data(), Count, size);
        EXPECT_EQ(read.Tail, tail);
        if (tail == TReadTailResult::Ok) {
            EXPECT_EQ(read.Bytes, std::string(buffer.begin(), buffer.end()));
        }
    }
}

TEST(ListedFolder, AFifoWithDataIsNotConsumed) {
    TTempFolder root;
    const std::string fifo = root / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const std::string data = Numbered(200);
    ASSERT_EQ(write(writer, data.data(), data.size()), static_cast<ssize_t>(data.size()));

    const TRead read = CallOnFifo(fifo, [&] {
        TListedFolder listing;
        EXPECT_TRUE(listing.Read(root.Path()));
        EXPECT_EQ(listing.Count(), 1u);
        return listing.Count() == 1 ? ReadItem(listing, 0) : TRead();
    });
    EXPECT_TRUE(read.Found);
    EXPECT_EQ(read.Tail, TReadTailResult::NotRegular);
    std::string back(data.size() + 1, 0);
    EXPECT_EQ(::read(reader, back.data(), back.size()), static_cast<ssize_t>(data.size()));
    close(writer);
    close(reader);
}

TEST(ListedFolder, AnItemGoneSinceTheListingIsNotFound) {
    TTempFolder root;
    WriteFile(root / "gone", Numbered(300));
    ASSERT_EQ(symlink("target", (root / "gone link").c_str()), 0);
    TListedFolder listing;
    ASSERT_TRUE(listing.Read(root.Path()));
    ASSERT_EQ(listing.Count(), 2u);
    ASSERT_EQ(unlink((root / "gone").c_str()), 0);
    ASSERT_EQ(unlink((root / "gone link").c_str()), 0);
    for (std::size_t i = 0; i < listing.Count(); ++i)
        EXPECT_FALSE(ReadItem(listing, i).Found) << listing.Name(i);
}

TEST(ListedFolder, ClosedKeepsItsItemsAndReadsAgainOnlyWhenReopened) {
    TTempFolder root;
    const std::string content = Numbered(300);
    WriteFile(root / "f", content);
    TListedFolder listing;
    ASSERT_TRUE(listing.Read(root.Path()));
    listing.Close();
    ASSERT_EQ(listing.Count(), 1u);
    EXPECT_EQ(listing.Name(0), "f");
    EXPECT_FALSE(ReadItem(listing, 0).Found);

    ASSERT_TRUE(listing.Reopen());
    const TRead read = ReadItem(listing, 0);
    EXPECT_TRUE(read.Found);
    EXPECT_EQ(read.Size, content.size());
    EXPECT_EQ(read.Bytes, content.substr(content.size() - Count));

    // A folder gone meanwhile cannot be opened again.
    TTempFolder other;
    ASSERT_TRUE(listing.Read(other.Path()));
    listing.Close();
    ASSERT_EQ(rmdir(other.Path().c_str()), 0);
    EXPECT_FALSE(listing.Reopen());
}

TEST(ListedFolder, FalseWithNoItemsForWhatIsNoFolder) {
    TTempFolder root;
    WriteFile(root / "file", "x");
    TListedFolder listing;
    ASSERT_TRUE(listing.Read(root.Path()));
    for (const std::string& path : {root / "missing", root / "file", root / "file/"}) {
        EXPECT_FALSE(listing.Read(path)) << path;
        EXPECT_EQ(listing.Count(), 0u) << path;
    }
}

TEST(ListedFolder, ManyItemsBeyondOneBufferOfRecords) {
    TTempFolder root;
    std::map<std::string, std::uint64_t> sizes;
    for (int i = 0; i < 1500; ++i) {
        const std::string name =
            "a rather long file name to fill the buffer, number " + std::to_string(i) + ".mp3";
        WriteFile(root / name, std::string(static_cast<std::size_t>(i % 300), 'z'));
        sizes[name] = static_cast<std::uint64_t>(i % 300);
    }
    TListedFolder listing;
    ASSERT_TRUE(listing.Read(root.Path()));
    ASSERT_EQ(listing.Count(), sizes.size());
    std::map<std::string, std::uint64_t> got;
    for (std::size_t i = 0; i < listing.Count(); ++i)
        got[std::string(listing.Name(i))] = ReadItem(listing, i).Size;
    EXPECT_EQ(got, sizes);
}

// The entries' file accesses: tags read when added and again, the program folder made current
// after a read, and files deleted by their entries.

#include "operations/EntryFiles.h"

#include "filelist/ListTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace listtest;

namespace {

class EntryFilesTest : public ::testing::Test {
protected:
    TTempFolder tmp;
    TFileList list;
};

TEST_F(EntryFilesTest, TagIsReadWhenAddedAndDroppedWhenGone) {
    const std::string tagged =
        tmp.Write("tagged.mp3", std::string(300, 'x') + TagBlock("Title", "Artist", 7));
    const std::string plain = tmp.Write("plain.mp3", std::string(300, 'x'));
    const std::string tiny = tmp.Write("tiny.mp3", "TAG");
    AddFileEntry(list, FromUtf8(tagged), -1, 428);
    AddFileEntry(list, FromUtf8(plain), -1, 300);
    AddFileEntry(list, FromUtf8(tiny), -1, 3);
    AddFileEntry(list, FromUtf8(tmp.Path() + "missing.mp3"), -1, 0);
    ASSERT_TRUE(list.HasTag(0));
    EXPECT_EQ(list.Tag(0)->Title.Text(), U"Title");
    EXPECT_EQ(list.Tag(0)->Artist.Text(), U"Artist");
    EXPECT_EQ(list.Tag(0)->Track, 7);
    EXPECT_FALSE(list.HasTag(1));
    EXPECT_FALSE(list.HasTag(2));
    EXPECT_FALSE(list.HasTag(3));

    // The file loses its tag: a new read drops the old record.
    std::filesystem::resize_file(tagged, 300);
    EXPECT_FALSE(ReadEntryTag(list, 0));
    EXPECT_FALSE(list.HasTag(0));
    // And gains another one.
    tmp.Write("tagged.mp3", std::string(300, 'y') + TagBlock("New", "Other"));
    EXPECT_TRUE(ReadEntryTag(list, 0));
    EXPECT_EQ(list.Tag(0)->Title.Text(), U"New");
    EXPECT_FALSE(ReadEntryTag(list, 9));
}

TEST_F(EntryFilesTest, ReadingATagMakesTheProgramFolderCurrent) {
    const TTempFolder home;
    const TTempFolder elsewhere;
    const char* previous = std::getenv("MORWICK_HOME");
    const std::string saved = previous ? previous : "";
    setenv("MORWICK_HOME", home.Path().c_str(), 1);
    for (int index : {-1, 0}) {
        ASSERT_EQ(chdir(elsewhere.Path().c_str()), 0);
        if (index == 0)
            AddFileEntry(list, FromUtf8(tmp.Write("a.mp3")), -1, 0); // reads the tag
        else
            ReadEntryTag(list, index);
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(home.Path()).parent_path())
            << index;
        // A second read in the same place must still find it current.
        ASSERT_EQ(chdir(elsewhere.Path().c_str()), 0);
        setenv("MORWICK_HOME", (home.Path() + "./").c_str(), 1);
    }
    if (previous)
        setenv("MORWICK_HOME", saved.c_str(), 1);
    else
        unsetenv("MORWICK_HOME");
    ASSERT_EQ(chdir("/"), 0);
}

TEST_F(EntryFilesTest, DeleteEntryFileRemovesTheFileOrReportsTheFailure) {
    for (const char* name : {"a", "b", "c"})
        AddFileEntry(list, FromUtf8(tmp.Write(name, "content")), -1, 0);
    list.SetName(1, U"renamed");
    std::filesystem::remove(tmp.Path() + "c");
    EXPECT_TRUE(DeleteEntryFile(list, 1)); // by its original path
    EXPECT_FALSE(std::filesystem::exists(tmp.Path() + "b"));
    EXPECT_EQ(Names(list), (std::vector<TText>{U"a", U"c"}));
    EXPECT_EQ(Selected(list), std::vector<int>{1});
    EXPECT_FALSE(DeleteEntryFile(list, 1));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Report(1), U"Error while deleting file");
    EXPECT_EQ(list.StateImage(1), TStateImage::Failed);
    EXPECT_TRUE(std::filesystem::exists(tmp.Path() + "a"));
}

TEST_F(EntryFilesTest, DeleteEntryFileNeverRemovesAFolder) {
    std::filesystem::create_directories(tmp.Path() + "sub/inner");
    AddFileEntry(list, FromUtf8(tmp.Path() + "sub"), -1, 0);
    EXPECT_FALSE(DeleteEntryFile(list, 0));
    EXPECT_TRUE(std::filesystem::is_directory(tmp.Path() + "sub/inner"));
    EXPECT_EQ(list.Count(), 1);
}

TEST(EntryFiles, AddingAReadFileMakesTheProgramFolderCurrentAsATagReadDoes) {
    const TTempFolder home;
    const TTempFolder elsewhere;
    const char* previous = std::getenv("MORWICK_HOME");
    const std::string saved = previous ? previous : "";
    // A spelling of its own, so that no earlier change to the same folder is taken as current.
    setenv("MORWICK_HOME", (home.Path() + "././").c_str(), 1);
    ASSERT_EQ(chdir(elsewhere.Path().c_str()), 0);
    TFileList list;
    const auto reader = [](std::uint64_t& size, TId3v1Data&, bool& tagged) {
        size = 0;
        tagged = false;
        return true;
    };
    ASSERT_TRUE(AddReadFileEntry(list, U"/m/", U"a", 0, reader));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(home.Path()).parent_path());
    if (previous)
        setenv("MORWICK_HOME", saved.c_str(), 1);
    else
        unsetenv("MORWICK_HOME");
    ASSERT_EQ(chdir("/"), 0);
}

} // namespace

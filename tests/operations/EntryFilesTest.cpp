// The entries' file accesses: tags read when added and again, the program folder made current
// after a read, and files deleted by their entries.

#include "operations/EntryFiles.h"

#include "filelist/ListTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::tags;
using namespace morwick::filelist;
using namespace morwick::operations;

using namespace listtest;

namespace {

class EntryFilesTest : public ::testing::Test {
protected:
    TempFolder m_tmp;
    FileList m_list;
};

TEST_F(EntryFilesTest, TagIsReadWhenAddedAndDroppedWhenGone) {
    const std::string tagged =
        m_tmp.write("tagged.mp3", std::string(300, 'x') + tagBlock("Title", "Artist", 7));
    const std::string plain = m_tmp.write("plain.mp3", std::string(300, 'x'));
    const std::string tiny = m_tmp.write("tiny.mp3", "TAG");
    addFileEntry(m_list, fromUtf8(tagged), -1, 428);
    addFileEntry(m_list, fromUtf8(plain), -1, 300);
    addFileEntry(m_list, fromUtf8(tiny), -1, 3);
    addFileEntry(m_list, fromUtf8(m_tmp.path() + "missing.mp3"), -1, 0);
    ASSERT_TRUE(m_list.hasTag(0));
    EXPECT_EQ(m_list.tag(0)->title.text(), U"Title");
    EXPECT_EQ(m_list.tag(0)->artist.text(), U"Artist");
    EXPECT_EQ(m_list.tag(0)->track, 7);
    EXPECT_FALSE(m_list.hasTag(1));
    EXPECT_FALSE(m_list.hasTag(2));
    EXPECT_FALSE(m_list.hasTag(3));

    // The file loses its tag: a new read drops the old record.
    std::filesystem::resize_file(tagged, 300);
    EXPECT_FALSE(readEntryTag(m_list, 0));
    EXPECT_FALSE(m_list.hasTag(0));
    // And gains another one.
    m_tmp.write("tagged.mp3", std::string(300, 'y') + tagBlock("New", "Other"));
    EXPECT_TRUE(readEntryTag(m_list, 0));
    EXPECT_EQ(m_list.tag(0)->title.text(), U"New");
    EXPECT_FALSE(readEntryTag(m_list, 9));
}

TEST_F(EntryFilesTest, ReadingATagMakesTheProgramFolderCurrent) {
    const TempFolder home;
    const TempFolder elsewhere;
    const char* previous = std::getenv("MORWICK_HOME");
    const std::string saved = previous ? previous : "";
    setenv("MORWICK_HOME", home.path().c_str(), 1);
    for (int index : {-1, 0}) {
        ASSERT_EQ(chdir(elsewhere.path().c_str()), 0);
        if (index == 0)
            addFileEntry(m_list, fromUtf8(m_tmp.write("a.mp3")), -1, 0); // reads the tag
        else
            readEntryTag(m_list, index);
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(home.path()).parent_path())
            << index;
        // A second read in the same place must still find it current.
        ASSERT_EQ(chdir(elsewhere.path().c_str()), 0);
        setenv("MORWICK_HOME", (home.path() + "./").c_str(), 1);
    }
    if (previous)
        setenv("MORWICK_HOME", saved.c_str(), 1);
    else
        unsetenv("MORWICK_HOME");
    ASSERT_EQ(chdir("/"), 0);
}

TEST_F(EntryFilesTest, DeleteEntryFileRemovesTheFileOrReportsTheFailure) {
    for (const char* name : {"a", "b", "c"})
        addFileEntry(m_list, fromUtf8(m_tmp.write(name, "content")), -1, 0);
    m_list.setName(1, U"renamed");
    std::filesystem::remove(m_tmp.path() + "c");
    EXPECT_TRUE(deleteEntryFile(m_list, 1)); // by its original path
    EXPECT_FALSE(std::filesystem::exists(m_tmp.path() + "b"));
    EXPECT_EQ(names(m_list), (std::vector<Text>{U"a", U"c"}));
    EXPECT_EQ(selected(m_list), std::vector<int>{1});
    EXPECT_FALSE(deleteEntryFile(m_list, 1));
    EXPECT_EQ(m_list.count(), 2);
    EXPECT_EQ(m_list.report(1), U"Error while deleting file");
    EXPECT_EQ(m_list.stateImage(1), StateImage::Failed);
    EXPECT_TRUE(std::filesystem::exists(m_tmp.path() + "a"));
}

TEST_F(EntryFilesTest, DeleteEntryFileNeverRemovesAFolder) {
    std::filesystem::create_directories(m_tmp.path() + "sub/inner");
    addFileEntry(m_list, fromUtf8(m_tmp.path() + "sub"), -1, 0);
    EXPECT_FALSE(deleteEntryFile(m_list, 0));
    EXPECT_TRUE(std::filesystem::is_directory(m_tmp.path() + "sub/inner"));
    EXPECT_EQ(m_list.count(), 1);
}

TEST(EntryFiles, AddingAReadFileMakesTheProgramFolderCurrentAsATagReadDoes) {
    const TempFolder home;
    const TempFolder elsewhere;
    const char* previous = std::getenv("MORWICK_HOME");
    const std::string saved = previous ? previous : "";
    // A spelling of its own, so that no earlier change to the same folder is taken as current.
    setenv("MORWICK_HOME", (home.path() + "././").c_str(), 1);
    ASSERT_EQ(chdir(elsewhere.path().c_str()), 0);
    FileList m_list;
    const auto reader = [](std::uint64_t& size, Id3v1Data&, bool& tagged) {
        size = 0;
        tagged = false;
        return true;
    };
    ASSERT_TRUE(addReadFileEntry(m_list, U"/m/", U"a", 0, reader));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(home.path()).parent_path());
    if (previous)
        setenv("MORWICK_HOME", saved.c_str(), 1);
    else
        unsetenv("MORWICK_HOME");
    ASSERT_EQ(chdir("/"), 0);
}

} // namespace

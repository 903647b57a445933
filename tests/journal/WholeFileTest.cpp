#include "journal/WholeFile.h"

#include "support/TempFolder.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>

using namespace morwick;

namespace {

// Bytes that differ from piece to piece, so that a piece read into the wrong place shows.
std::string pattern(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

} // namespace

// Sizes below, at and past the one where pieces begin, and one that the pieces do not divide.
TEST(WholeFile, GivesEveryByteOfTheFileInOrder) {
    TempFolder folder;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536},
                                   std::size_t{65537}, journal::ReadInPiecesFrom - 1,
                                   journal::ReadInPiecesFrom, 3 * journal::ReadInPiecesFrom + 7}) {
        const std::string path = folder / ("f" + std::to_string(size));
        const std::string written = pattern(size);
        std::ofstream(path, std::ios::binary) << written;
        journal::WholeFile file;
        int error = 0;
        ASSERT_TRUE(file.read(path, error)) << size;
        EXPECT_EQ(error, 0);
        EXPECT_EQ(file.bytes().size(), size);
        EXPECT_TRUE(file.bytes() == written) << size;
    }
}

TEST(WholeFile, AFileThatCannotBeOpenedSaysWhy) {
    TempFolder folder;
    journal::WholeFile file;
    int error = 0;
    EXPECT_FALSE(file.read(folder / "missing", error));
    EXPECT_EQ(error, ENOENT);
}

// The ID3v1 tag of every added file gives the parameters: names built from the tags.

#include "cli/CliFixture.h"

namespace cli_test {
namespace {

// Audio bytes followed by a 128-byte ID3v1.1 block.
std::string TaggedFile(const std::string& title, const std::string& artist, int track) {
    std::string tag(128, '\0');
    tag.replace(0, 3, "TAG");
    tag.replace(3, title.size(), title);
    tag.replace(33, artist.size(), artist);
    tag.replace(93, 4, "1999");
    tag[126] = static_cast<char>(track);
    tag[127] = 0; // Blues
    return std::string(300, '\x55') + tag;
}

using CliTags = CliFixture;

TEST_F(CliTags, NumberTracksAndNameThemFromTheirTags) {
    Make("track03.mp3", TaggedFile("Intro", "Band", 3));
    Make("track11.mp3", TaggedFile("Outro", "Band", 11));
    Make("untagged.mp3", "no tag here");
    const TProcessResult result = Run(
        {Data(), "--wildcards", "--params", "--replace", "*", "~num. ~artist - ~title", "--apply"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // A file without a tag gets empty values.
    EXPECT_EQ(NamesIn(Data()),
              (std::set<std::string>{"3. Band - Intro.mp3", "11. Band - Outro.mp3", ".  - .mp3"}));
}

TEST_F(CliTags, InsertedParametersUseTheCurrentName) {
    Make("song.mp3", TaggedFile("Intro", "Band", 7));
    const TProcessResult result = Run({Data(), "--params", "--insert", "~year ~genre ", "0"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(ParseRecords(result.Out).at(0).Name, "1999 Blues song.mp3");
}

} // namespace
} // namespace cli_test

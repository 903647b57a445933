// The ID3v1 tag of every added file gives the parameters: names built from the tags.

#include "cli/CliFixture.h"

namespace cli_test {
namespace {

// Audio bytes followed by a 128-byte ID3v1.1 block.
std::string taggedFile(const std::string& title, const std::string& artist, int track) {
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
    make("track03.mp3", taggedFile("Intro", "Band", 3));
    make("track11.mp3", taggedFile("Outro", "Band", 11));
    make("untagged.mp3", "no tag here");
    const ProcessResult result = run(
        {data(), "--wildcards", "--params", "--replace", "*", "~num. ~artist - ~title", "--apply"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // A file without a tag gets empty values.
    EXPECT_EQ(namesIn(data()),
              (std::set<std::string>{"3. Band - Intro.mp3", "11. Band - Outro.mp3", ".  - .mp3"}));
}

TEST_F(CliTags, InsertedParametersUseTheCurrentName) {
    make("song.mp3", taggedFile("Intro", "Band", 7));
    const ProcessResult result = run({data(), "--params", "--insert", "~year ~genre ", "0"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(parseRecords(result.out).at(0).name, "1999 Blues song.mp3");
}

} // namespace
} // namespace cli_test

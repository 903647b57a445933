// Names from the richer tags: ID3v2, FLAC, Ogg, M4A and a photo's EXIF, the ID3v1-only
// setting, "/" in a value, and runs that read no tag at all.

#include "cli/CliFixture.h"
#include "cli/FaultTools.h"
#include "support/MediaFiles.h"

#include <sys/stat.h>
#include <sys/time.h>

namespace cli_test {
namespace {

using namespace testing_support;

AudioTags songTags(const std::string& title) {
    AudioTags tags;
    tags.title = title;
    tags.artist = "AC/DC";
    tags.album = "Back in Black";
    tags.track = "4/10";
    tags.albumArtist = "Various";
    tags.disc = "2/2";
    return tags;
}

using CliMediaTags = CliFixture;

TEST_F(CliMediaTags, NamesComeFromTheRichestTagOfEachFormat) {
    writeMp3(data() + "a.mp3", songTags("Héllo wörld, a title past thirty characters"),
             Id3v2Version::V3, 3, id3v1Block("Old", "Old", 1));
    writeFlac(data() + "b.flac", songTags("Flac"));
    writeOggVorbis(data() + "c.ogg", songTags("Vorbis"));
    writeM4a(data() + "d.m4a", songTags("Mp4"));
    const ProcessResult result =
        run({data(), "--wildcards", "--params", "--slash-as", "-", "--replace", "*",
             "~disc-~num ~albumartist ~artist - ~title (~parent)"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto records = parseRecords(result.out);
    std::set<std::string> names;
    for (const auto& record : records)
        names.insert(record.name);
    EXPECT_EQ(names,
              (std::set<std::string>{
                  "2-4 Various AC-DC - Héllo wörld, a title past thirty characters (data).mp3",
                  "2-4 Various AC-DC - Flac (data).flac", "2-4 Various AC-DC - Vorbis (data).ogg",
                  "2-4 Various AC-DC - Mp4 (data).m4a"}));
}

TEST_F(CliMediaTags, Id3v1OnlyReadsTheOldBlock) {
    writeMp3(data() + "a.mp3", songTags("New"), Id3v2Version::V4, 3, id3v1Block("Old", "Band", 1));
    const ProcessResult result =
        run({data(), "--params", "--id3v1-only", "--insert", "~num ~title ~albumartist|", "0"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(parseRecords(result.out).at(0).name, "1 Old |a.mp3");
    const ProcessResult rich = run({data(), "--params", "--insert", "~num ~title ~duration|", "0"});
    ASSERT_EQ(rich.exitCode, 0) << rich.err;
    EXPECT_EQ(parseRecords(rich.out).at(0).name, "4 New 0:03|a.mp3");
}

TEST_F(CliMediaTags, SlashesInValuesAreRefusedUnlessReplaced) {
    writeFlac(data() + "b.flac", songTags("x"));
    const ProcessResult refused =
        run({data(), "--wildcards", "--params", "--replace", "*", "~artist", "--apply"});
    EXPECT_EQ(namesIn(data()), (std::set<std::string>{"b.flac"})) << refused.err;
    const ProcessResult replaced = run({data(), "--wildcards", "--params", "--slash-as", " and ",
                                        "--replace", "*", "~artist", "--apply"});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(namesIn(data()), (std::set<std::string>{"AC and DC.flac"}));
}

TEST_F(CliMediaTags, PhotosByDateTakenOtherFilesByTheirTime) {
    writeJpeg(data() + "IMG_1.jpg", 640, 480, "2021:07:04 09:08:07", "Pixel 7");
    make("notes.txt", "x");
    // The file's own time, in local time as ~date shows it.
    std::tm local{};
    local.tm_year = 2019 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 2;
    local.tm_hour = 3;
    local.tm_min = 4;
    local.tm_sec = 5;
    local.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(utimes((data() + "notes.txt").c_str(), times), 0);
    const ProcessResult result =
        run({data(), "--wildcards", "--params", "--replace", "*", "~date ~time ~camera ~width"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::set<std::string> names;
    for (const auto& record : parseRecords(result.out))
        names.insert(record.name);
    EXPECT_EQ(names, (std::set<std::string>{"2021-07-04 09-08-07 Pixel 7 640.jpg",
                                            "2019-01-02 03-04-05  .txt"}));
}

TEST_F(CliMediaTags, DamagedTagsGiveEmptyValues) {
    make("bad.mp3", std::string("ID3\x04\x00\x00\x7F\x7F\x7F\x7F", 10) + "TIT2");
    make("bad.jpg", std::string("\xFF\xD8\xFF\xE1\xFF\xFF"
                                "Exif\x00\x00",
                                12));
    const ProcessResult result = run({data(), "--params", "--insert", "[~title~camera]", "0"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const auto& record : parseRecords(result.out))
        EXPECT_EQ(record.name, "[]" + record.original);
}

TEST_F(CliMediaTags, RunsWithoutParametersReadNoTag) {
    if (const std::string lack = straceLack(); !lack.empty())
        GTEST_SKIP() << lack;
    writeFlac(data() + "b.flac", songTags("x"));
    writeMp3(data() + "c.mp3", songTags("y"), Id3v2Version::V4, 0.1, id3v1Block("z", "z", 1));
    const std::string empty = make("empty/");
    // The reads (pread64, as every tag read is) of the tool as strace counts them: a run
    // without parameters in use makes as many over the files as over an empty folder.
    const TempFolder scratch;
    const auto reads = [&](const std::vector<std::string>& args) {
        const std::string log = scratch / "trace";
        std::vector<std::string> command = {MORWICK_CLI_PATH};
        command.insert(command.end(), args.begin(), args.end());
        ProcessOptions options;
        options.programHome = home();
        options.stateHome = state();
        const std::vector<std::string> traced =
            underStrace({"-qq", "-e", "trace=pread64"}, command, log);
        const ProcessResult result =
            runProgram(traced.front(), {traced.begin() + 1, traced.end()}, options);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        const std::string trace = scratch.read("trace");
        std::size_t count = 0;
        for (std::size_t at = trace.find("pread64("); at != std::string::npos;
             at = trace.find("pread64(", at + 1))
            ++count;
        return count;
    };
    const std::size_t none = reads({"--quiet", "--params", "--find", "b", empty});
    EXPECT_EQ(reads({"--quiet", "--params", "--find", "b", data()}), none);
    EXPECT_EQ(reads({"--quiet", "--insert", "~title", "0", data()}), none);
    EXPECT_GT(reads({"--quiet", "--params", "--insert", "~title", "0", data()}), none + 2);
}

} // namespace
} // namespace cli_test

// Makes a music tree for the benchmarks, the same for the same seed on every machine:
//
//   bench_fixture SEED FILES FOLDER [--tagged-only] [--renames LIST]
//
// FILES files that a tree add lists (hidden folders are not entered), in folders two or three
// levels deep: Artist/Album (Year)/«07 - Artist - Title.mp3», some albums split in "CD n"
// folders. Every third track carries an ID3v1 tag; some folders hold a cover.jpg or a hidden
// ".directory" file; a hidden folder ".trash" at the top holds tracks a tree add never sees.
// With --tagged-only every file is a tagged track whose name carries a mangled title, for
// building names from tags.
//
// LIST receives, NUL-separated, the pairs (old path, new path) of the renames the benchmark's
// patterns make: «Artist - 07 - Title.mp3», or «7 - Artist - Title.mp3» from the tags.

#include "BenchRandom.h"
#include "FixtureNames.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t TagSize = 128;

struct TOptions {
    std::uint64_t Seed = 0;
    long Files = 0;
    std::string Folder;
    bool TaggedOnly = false;
    std::string Renames;
};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_fixture: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

void MakeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        Fail("cannot create " + path);
}

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        Fail("cannot create " + path);
    if (!bytes.empty() &&
        write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        Fail("cannot write " + path);
    close(fd);
}

void PutField(unsigned char* at, std::size_t width, const std::string& text) {
    std::memcpy(at, text.data(), text.size() < width ? text.size() : width);
}

// An MPEG audio frame header first (some taggers test for it), zeros, then the tag if any.
std::vector<unsigned char> TrackBytes(TBenchRandom& random, bool tagged, const std::string& title,
                                      const std::string& artist, const std::string& album,
                                      int track) {
    const std::size_t body = tagged ? 4 + random.Below(400) : 4 + random.Below(700);
    std::vector<unsigned char> bytes(body + (tagged ? TagSize : 0), 0);
    const unsigned char header[4] = {0xFF, 0xFB, 0x90, 0x64};
    std::memcpy(bytes.data(), header, 4);
    if (tagged) {
        unsigned char* tag = bytes.data() + body;
        std::memcpy(tag, "TAG", 3);
        PutField(tag + 3, 30, title);
        PutField(tag + 33, 30, artist);
        PutField(tag + 63, 30, album);
        PutField(tag + 93, 4, std::to_string(1960 + random.Below(60)));
        PutField(tag + 97, 28, "made by bench_fixture");
        tag[125] = 0; // ID3v1.1: the track number follows
        tag[126] = static_cast<unsigned char>(track);
        tag[127] = static_cast<unsigned char>(random.Below(146));
    }
    return bytes;
}

class TFixture {
public:
    explicit TFixture(const TOptions& options) : options_(options), random_(options.Seed) {}

    void Make() {
        MakeFolder(options_.Folder);
        char resolved[PATH_MAX];
        if (!realpath(options_.Folder.c_str(), resolved))
            Fail("cannot resolve " + options_.Folder);
        root_ = std::string(resolved) + "/";
        if (!options_.TaggedOnly) {
            MakeHiddenFolder();
            AddExtra(root_ + ".directory");
        }
        while (made_ < options_.Files)
            MakeAlbum();
        if (!options_.Renames.empty())
            WriteRenames();
    }

private:
    void MakeHiddenFolder() {
        const std::string hidden = root_ + ".trash/";
        MakeFolder(hidden);
        TBenchRandom random(options_.Seed ^ 0x5EED);
        for (int track = 1; track <= 25; ++track) {
            const std::string artist = fixture::ArtistName(random);
            const std::string title = fixture::TitleName(random, true);
            WriteFile(hidden + fixture::TrackFileName(track, artist, title),
                      TrackBytes(random, false, title, artist, "", track));
        }
    }

    void AddExtra(const std::string& path) {
        std::vector<unsigned char> bytes(20 + random_.Below(200), 0x42);
        WriteFile(path, bytes);
        ++made_;
    }

    void MakeAlbum() {
        const std::string artist = fixture::ArtistName(random_);
        const std::string artistFolder = root_ + artist + "/";
        MakeFolder(artistFolder);
        std::string album = fixture::AlbumName(random_);
        const std::string base =
            artistFolder + album + " (" + std::to_string(1960 + random_.Below(60)) + ")";
        std::string albumFolder = base;
        for (int n = 2; Exists(albumFolder); ++n)
            albumFolder = base + " " + std::to_string(n);
        albumFolder += "/";
        MakeFolder(albumFolder);
        const bool extras = !options_.TaggedOnly;
        if (extras && random_.Below(10) == 0 && made_ < options_.Files)
            AddExtra(albumFolder + "cover.jpg");
        if (extras && random_.Below(25) == 0 && made_ < options_.Files)
            AddExtra(albumFolder + ".directory");

        const int discs = random_.Below(4) == 0 ? 2 + static_cast<int>(random_.Below(2)) : 1;
        for (int disc = 1; disc <= discs && made_ < options_.Files; ++disc) {
            std::string folder = albumFolder;
            if (discs > 1) {
                folder += "CD " + std::to_string(disc) + "/";
                MakeFolder(folder);
            }
            const int tracks = 20 + static_cast<int>(random_.Below(60)); // at most 79: two digits
            for (int track = 1; track <= tracks && made_ < options_.Files; ++track)
                MakeTrack(folder, track, artist, album);
        }
    }

    void MakeTrack(const std::string& folder, int track, const std::string& albumArtist,
                   const std::string& album) {
        const std::string artist =
            random_.Below(5) == 0 ? fixture::ArtistName(random_) : albumArtist;
        const bool tagged = options_.TaggedOnly || tracksMade_ % 3 == 0;
        const std::string title = fixture::TitleName(random_, tagged);
        ++tracksMade_;
        const std::string nameTitle = options_.TaggedOnly ? fixture::MangledTitle(title) : title;
        const std::string path = folder + fixture::TrackFileName(track, artist, nameTitle);
        WriteFile(path, TrackBytes(random_, tagged, title, artist, album, track));
        ++made_;

        char number[8];
        std::snprintf(number, sizeof number, "%02d", track);
        const std::string renamed =
            options_.TaggedOnly ? std::to_string(track) + " - " + artist + " - " + title + ".mp3"
                                : artist + " - " + number + " - " + title + ".mp3";
        renames_.push_back(path);
        renames_.push_back(folder + renamed);
    }

    void WriteRenames() {
        std::FILE* out = std::fopen(options_.Renames.c_str(), "wb");
        if (!out)
            Fail("cannot create " + options_.Renames);
        for (const std::string& path : renames_)
            std::fwrite(path.c_str(), 1, path.size() + 1, out);
        if (std::fclose(out) != 0)
            Fail("cannot write " + options_.Renames);
    }

    const TOptions& options_;
    TBenchRandom random_;
    std::string root_;
    long made_ = 0;
    long tracksMade_ = 0;
    std::vector<std::string> renames_;
};

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: bench_fixture SEED FILES FOLDER [--tagged-only] [--renames LIST]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    TOptions options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tagged-only")
            options.TaggedOnly = true;
        else if (arg == "--renames" && i + 1 < argc)
            options.Renames = argv[++i];
        else if (!arg.empty() && arg[0] != '-')
            positional.push_back(arg);
        else
            Usage();
    }
    if (positional.size() != 3)
        Usage();
    options.Seed = std::strtoull(positional[0].c_str(), nullptr, 10);
    options.Files = std::strtol(positional[1].c_str(), nullptr, 10);
    options.Folder = positional[2];
    if (options.Files <= 0)
        Usage();
    TFixture(options).Make();
    return 0;
}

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

constexpr std::size_t tagSize = 128;

struct Options {
    std::uint64_t seed = 0;
    long files = 0;
    std::string folder;
    bool taggedOnly = false;
    std::string renames;
};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bench_fixture: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

void makeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        fail("cannot create " + path);
}

bool exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        fail("cannot create " + path);
    if (!bytes.empty() &&
        write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        fail("cannot write " + path);
    close(fd);
}

void putField(unsigned char* at, std::size_t width, const std::string& text) {
    std::memcpy(at, text.data(), text.size() < width ? text.size() : width);
}

// An MPEG audio frame header first (some taggers test for it), zeros, then the tag if any.
std::vector<unsigned char> trackBytes(BenchRandom& random, bool tagged, const std::string& title,
                                      const std::string& artist, const std::string& album,
                                      int track) {
    const std::size_t body = tagged ? 4 + random.below(400) : 4 + random.below(700);
    std::vector<unsigned char> bytes(body + (tagged ? tagSize : 0), 0);
    const unsigned char header[4] = {0xFF, 0xFB, 0x90, 0x64};
    std::memcpy(bytes.data(), header, 4);
    if (tagged) {
        unsigned char* tag = bytes.data() + body;
        std::memcpy(tag, "TAG", 3);
        putField(tag + 3, 30, title);
        putField(tag + 33, 30, artist);
        putField(tag + 63, 30, album);
        putField(tag + 93, 4, std::to_string(1960 + random.below(60)));
        putField(tag + 97, 28, "made by bench_fixture");
        tag[125] = 0; // ID3v1.1: the track number follows
        tag[126] = static_cast<unsigned char>(track);
        tag[127] = static_cast<unsigned char>(random.below(146));
    }
    return bytes;
}

class Fixture {
public:
    explicit Fixture(const Options& options) : m_options(options), m_random(options.seed) {}

    void make() {
        makeFolder(m_options.folder);
        char resolved[PATH_MAX];
        if (!realpath(m_options.folder.c_str(), resolved))
            fail("cannot resolve " + m_options.folder);
        m_root = std::string(resolved) + "/";
        if (!m_options.taggedOnly) {
            makeHiddenFolder();
            addExtra(m_root + ".directory");
        }
        while (m_made < m_options.files)
            makeAlbum();
        if (!m_options.renames.empty())
            writeRenames();
    }

private:
    void makeHiddenFolder() {
        const std::string hidden = m_root + ".trash/";
        makeFolder(hidden);
        BenchRandom random(m_options.seed ^ 0x5EED);
        for (int track = 1; track <= 25; ++track) {
            const std::string artist = fixture::artistName(random);
            const std::string title = fixture::titleName(random, true);
            writeFile(hidden + fixture::trackFileName(track, artist, title),
                      trackBytes(random, false, title, artist, "", track));
        }
    }

    void addExtra(const std::string& path) {
        std::vector<unsigned char> bytes(20 + m_random.below(200), 0x42);
        writeFile(path, bytes);
        ++m_made;
    }

    void makeAlbum() {
        const std::string artist = fixture::artistName(m_random);
        const std::string artistFolder = m_root + artist + "/";
        makeFolder(artistFolder);
        std::string album = fixture::albumName(m_random);
        const std::string base =
            artistFolder + album + " (" + std::to_string(1960 + m_random.below(60)) + ")";
        std::string albumFolder = base;
        for (int n = 2; exists(albumFolder); ++n)
            albumFolder = base + " " + std::to_string(n);
        albumFolder += "/";
        makeFolder(albumFolder);
        const bool extras = !m_options.taggedOnly;
        if (extras && m_random.below(10) == 0 && m_made < m_options.files)
            addExtra(albumFolder + "cover.jpg");
        if (extras && m_random.below(25) == 0 && m_made < m_options.files)
            addExtra(albumFolder + ".directory");

        const int discs = m_random.below(4) == 0 ? 2 + static_cast<int>(m_random.below(2)) : 1;
        for (int disc = 1; disc <= discs && m_made < m_options.files; ++disc) {
            std::string folder = albumFolder;
            if (discs > 1) {
                folder += "CD " + std::to_string(disc) + "/";
                makeFolder(folder);
            }
            const int tracks = 20 + static_cast<int>(m_random.below(60)); // at most 79: two digits
            for (int track = 1; track <= tracks && m_made < m_options.files; ++track)
                makeTrack(folder, track, artist, album);
        }
    }

    void makeTrack(const std::string& folder, int track, const std::string& albumArtist,
                   const std::string& album) {
        const std::string artist =
            m_random.below(5) == 0 ? fixture::artistName(m_random) : albumArtist;
        const bool tagged = m_options.taggedOnly || m_tracksMade % 3 == 0;
        const std::string title = fixture::titleName(m_random, tagged);
        ++m_tracksMade;
        const std::string nameTitle = m_options.taggedOnly ? fixture::mangledTitle(title) : title;
        const std::string path = folder + fixture::trackFileName(track, artist, nameTitle);
        writeFile(path, trackBytes(m_random, tagged, title, artist, album, track));
        ++m_made;

        char number[8];
        std::snprintf(number, sizeof number, "%02d", track);
        const std::string renamed =
            m_options.taggedOnly ? std::to_string(track) + " - " + artist + " - " + title + ".mp3"
                                 : artist + " - " + number + " - " + title + ".mp3";
        m_renames.push_back(path);
        m_renames.push_back(folder + renamed);
    }

    void writeRenames() {
        std::FILE* out = std::fopen(m_options.renames.c_str(), "wb");
        if (!out)
            fail("cannot create " + m_options.renames);
        for (const std::string& path : m_renames)
            std::fwrite(path.c_str(), 1, path.size() + 1, out);
        if (std::fclose(out) != 0)
            fail("cannot write " + m_options.renames);
    }

    const Options& m_options;
    BenchRandom m_random;
    std::string m_root;
    long m_made = 0;
    long m_tracksMade = 0;
    std::vector<std::string> m_renames;
};

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: bench_fixture SEED FILES FOLDER [--tagged-only] [--renames LIST]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tagged-only")
            options.taggedOnly = true;
        else if (arg == "--renames" && i + 1 < argc)
            options.renames = argv[++i];
        else if (!arg.empty() && arg[0] != '-')
            positional.push_back(arg);
        else
            usage();
    }
    if (positional.size() != 3)
        usage();
    options.seed = std::strtoull(positional[0].c_str(), nullptr, 10);
    options.files = std::strtol(positional[1].c_str(), nullptr, 10);
    options.folder = positional[2];
    if (options.files <= 0)
        usage();
    Fixture(options).make();
    return 0;
}

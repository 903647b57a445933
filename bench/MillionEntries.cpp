#include "MillionEntries.h"

#include "BenchRandom.h"
#include "FixtureNames.h"

#include <climits>
#include <malloc.h>
#include <memory>
#include <string>
#include <utility>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::tags;
using namespace morwick::filelist;

namespace {

constexpr int EntriesPerFolder = 50;
constexpr std::uint64_t seed = 7;

std::vector<MadeEntry> makeEntries() {
    BenchRandom random(seed);
    std::vector<MadeEntry> made(MillionEntryCount);
    Text folder;
    for (int i = 0; i < MillionEntryCount; ++i) {
        if (i % EntriesPerFolder == 0)
            folder = fromUtf8("/music/" + fixture::artistName(random) + "/" +
                              fixture::albumName(random) + " " + std::to_string(i) + "/");
        const int track = 1 + static_cast<int>(random.below(99));
        made[i].folder = folder;
        made[i].name = fromUtf8(fixture::trackFileName(track, fixture::artistName(random),
                                                       fixture::titleName(random, false)));
        made[i].size = 1000 + random.below(10'000'000);
        made[i].tagged = i % 3 == 0;
    }
    return made;
}

} // namespace

const std::vector<MadeEntry>& made() {
    static const std::vector<MadeEntry> theMade = makeEntries();
    return theMade;
}

void fill(FileList& list) {
    std::vector<std::pair<int, FileEntry>> entries;
    entries.reserve(made().size());
    FolderText folder;
    Id3v1Data tag;
    tag.title.assign(U"Some Title");
    tag.artist.assign(U"Some Artist");
    for (const MadeEntry& theMade : made()) {
        if (!folder || *folder != theMade.folder)
            folder = std::make_shared<const Text>(theMade.folder);
        FileEntry entry;
        entry.name = theMade.name;
        entry.originalName = theMade.name;
        entry.folder = folder;
        entry.size = theMade.size;
        if (theMade.tagged)
            entry.tagRecord.assign(tag);
        entries.emplace_back(INT_MAX, std::move(entry));
    }
    list.reinsert(std::move(entries));
}

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

ListTextBytes listTextBytes(const FileList& list) {
    ListTextBytes bytes;
    for (int i = 0; i < list.count(); ++i) {
        const FileEntry entry = *list.entry(i);
        bytes.texts +=
            (entry.name.size() + entry.originalName.size() + entry.report.size()) * sizeof(Char);
        bytes.tagRecords += entry.tagRecord ? sizeof(metadata::TagRecord) : 0;
    }
    return bytes;
}

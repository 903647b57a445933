#include "MillionEntries.h"

#include "BenchRandom.h"
#include "FixtureNames.h"

#include <climits>
#include <malloc.h>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr int EntriesPerFolder = 50;
constexpr std::uint64_t Seed = 7;

std::vector<TMadeEntry> MakeEntries() {
    TBenchRandom random(Seed);
    std::vector<TMadeEntry> made(MillionEntryCount);
    TText folder;
    for (int i = 0; i < MillionEntryCount; ++i) {
        if (i % EntriesPerFolder == 0)
            folder = FromUtf8("/music/" + fixture::ArtistName(random) + "/" +
                              fixture::AlbumName(random) + " " + std::to_string(i) + "/");
        const int track = 1 + static_cast<int>(random.Below(99));
        made[i].Folder = folder;
        made[i].Name = FromUtf8(fixture::TrackFileName(track, fixture::ArtistName(random),
                                                       fixture::TitleName(random, false)));
        made[i].Size = 1000 + random.Below(10'000'000);
        made[i].Tagged = i % 3 == 0;
    }
    return made;
}

} // namespace

const std::vector<TMadeEntry>& Made() {
    static const std::vector<TMadeEntry> made = MakeEntries();
    return made;
}

void Fill(TFileList& list) {
    std::vector<std::pair<int, FileEntry>> entries;
    entries.reserve(Made().size());
    TFolderText folder;
    TId3v1Data tag;
    tag.Title.Assign(U"Some Title");
    tag.Artist.Assign(U"Some Artist");
    for (const TMadeEntry& made : Made()) {
        if (!folder || *folder != made.Folder)
            folder = std::make_shared<const TText>(made.Folder);
        FileEntry entry;
        entry.Name = made.Name;
        entry.OriginalName = made.Name;
        entry.Folder = folder;
        entry.Size = made.Size;
        if (made.Tagged)
            entry.TagRecord.Assign(tag);
        entries.emplace_back(INT_MAX, std::move(entry));
    }
    list.Reinsert(std::move(entries));
}

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TListTextBytes ListTextBytes(const TFileList& list) {
    TListTextBytes bytes;
    for (int i = 0; i < list.Count(); ++i) {
        const FileEntry entry = *list.Entry(i);
        bytes.Texts +=
            (entry.Name.size() + entry.OriginalName.size() + entry.Report.size()) * sizeof(TChar);
        bytes.TagRecords += entry.TagRecord ? sizeof(TId3v1Data) : 0;
    }
    return bytes;
}

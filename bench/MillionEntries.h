#pragma once

// The list of a million entries of the in-memory cases, made from a fixed seed: names like
// «07 - Some Artist - Some Title.mp3», fifty to a folder, a third with a tag record.

#include "filelist/FileList.h"
#include "text/Text.h"

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int MillionEntryCount = 1'000'000;

struct MadeEntry {
    morwick::Text folder;
    morwick::Text name;
    std::uint64_t size = 0;
    bool tagged = false;
};

// Made once, on the first call.
const std::vector<MadeEntry>& made();

// Appends every made entry to list in one call; folders are shared between the entries of one
// folder, as adding them does.
void fill(morwick::filelist::FileList& list);

// Heap bytes in use, all arenas.
std::size_t heapInUse();

struct ListTextBytes {
    std::size_t texts = 0;      // the characters of every name, original name and report
    std::size_t tagRecords = 0; // the fixed records of the entries that have one
};
ListTextBytes listTextBytes(const morwick::filelist::FileList& list);

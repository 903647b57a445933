#pragma once

// The list of a million entries of the in-memory cases, made from a fixed seed: names like
// «07 - Some Artist - Some Title.mp3», fifty to a folder, a third with a tag record.

#include "filelist/FileList.h"
#include "text/Text.h"

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int MillionEntryCount = 1'000'000;

struct TMadeEntry {
    TText Folder;
    TText Name;
    std::uint64_t Size = 0;
    bool Tagged = false;
};

// Made once, on the first call.
const std::vector<TMadeEntry>& Made();

// Appends every made entry to list in one call; folders are shared between the entries of one
// folder, as adding them does.
void Fill(TFileList& list);

// Heap bytes in use, all arenas.
std::size_t HeapInUse();

struct TListTextBytes {
    std::size_t Texts = 0;      // the characters of every name, original name and report
    std::size_t TagRecords = 0; // the fixed records of the entries that have one
};
TListTextBytes ListTextBytes(const TFileList& list);

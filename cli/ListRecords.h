#pragma once

// The fields the tool writes for each entry of the list, in their order: folder, original,
// name, size (bytes), report, state (the state image number, -1 for none).

#include "filelist/FileEntry.h"

#include <cstdio>
#include <functional>
#include <string>

class TFileList;

// Calls write for each entry in list order with a copy of it.
void ForEachEntry(const TFileList& list, const std::function<void(const FileEntry&)>& write);

int StateNumber(const FileEntry& entry);

// Collects output and hands it to a stream in large pieces; remembers a failed write.
class TOutputBuffer {
public:
    explicit TOutputBuffer(std::FILE* stream) : stream_(stream) {}
    std::string& Text() { return text_; }
    // Writes out what was collected when it has grown large.
    void Spill();
    // Writes out everything and flushes; false when any write failed.
    bool Finish();

private:
    std::FILE* stream_;
    std::string text_;
    bool failed_ = false;
};

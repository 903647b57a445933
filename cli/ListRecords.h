#pragma once

// The fields the tool writes for each entry of the list, in their order: folder, original,
// name, size (bytes), report, state (the state image number, -1 for none), and the name on
// disk when the run began (NamesBefore.h).

#include "filelist/FileEntry.h"

#include <cstdio>
#include <functional>
#include <string>

namespace morwick::filelist {
class FileList;
} // namespace morwick::filelist

namespace morwick::cli {

// Whether an entry goes into the output; none: every entry does.
using EntryFilter = std::function<bool(const filelist::FileEntry&)>;

// Calls write for each entry in list order that shown lets through. The entries are read in
// place, a run of them under one hold of the list's lock: neither write nor shown may call the
// list. betweenRuns, if given, is called after each run with the lock released (to write out).
void forEachEntry(const filelist::FileList& list,
                  const std::function<void(const filelist::FileEntry&)>& write,
                  const EntryFilter& shown = {}, const std::function<void()>& betweenRuns = {});

int stateNumber(const filelist::FileEntry& entry);

// An entry's folder as a writer encodes it. Entries of one folder mostly follow each other and
// share its text, so the encoding is kept and made again only when the folder changes.
class FolderField {
public:
    using Encode = void (*)(std::string& out, TextView text);
    explicit FolderField(Encode encode) : m_encode(encode) {}
    void append(std::string& out, const filelist::FileEntry& entry);

private:
    Encode m_encode;
    filelist::FolderText m_folder; // held, so that its text cannot go while it is compared
    std::string m_bytes;
};

// Collects output and hands it to a stream in large pieces; remembers a failed write.
class OutputBuffer {
public:
    explicit OutputBuffer(std::FILE* stream) : m_stream(stream) {}
    std::string& text() { return m_text; }
    // Writes out what was collected when it has grown large.
    void spill();
    // Writes out everything and flushes; false when any write failed.
    bool finish();

private:
    std::FILE* m_stream;
    std::string m_text;
    bool m_failed = false;
};

} // namespace morwick::cli

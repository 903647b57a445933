#pragma once

// Shared pieces of the file-list tests: an observer that writes down every notification. The
// folder for real files is support/TempFolder.h.

#include "filelist/FileList.h"
#include "filelist/FileListObserver.h"
#include "filelist/NotifyBatch.h"
#include "support/TempFolder.h"
#include "tags/Id3v1.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace listtest {

// The 128 bytes of an ID3v1.1 tag with the given title and artist.
inline std::string TagBlock(const std::string& title, const std::string& artist, int track = 0) {
    std::string block(128, '\0');
    block.replace(0, 3, "TAG");
    block.replace(3, title.size(), title);
    block.replace(33, artist.size(), artist);
    block[126] = static_cast<char>(track);
    block[127] = static_cast<char>(17); // Rock
    return block;
}

// The record a tag block decodes to.
inline TId3v1Data Decoded(const std::string& block) {
    TId3v1Data record;
    TZbId3v1::DecodeTail(reinterpret_cast<const unsigned char*>(block.data()), record);
    return record;
}

inline std::vector<TText> Names(const TFileList& list) {
    std::vector<TText> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.Name(i));
    return names;
}

inline std::vector<int> Selected(const TFileList& list) {
    return list.SelectedIndexes();
}

struct TNote {
    enum TKind { Appended, Changed, Selection, Removed, Reset, Count } Kind;
    int A = 0;
    int B = 0;
    bool operator==(const TNote&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TNote& note) {
    static const char* names[] = {"Appended", "Changed", "Selection", "Removed", "Reset", "Count"};
    return out << names[note.Kind] << "(" << note.A << "," << note.B << ")";
}

// Writes down what the window would be told: the changes made inside an update scope are held
// and written as one per kind when it closes, as the window's model shows them.
class TRecordingObserver : public IFileListObserver {
public:
    std::vector<TNote> Notes;
    void RowsAppended(int first, int count) override {
        if (batch_.Open())
            return batch_.RowsAppended();
        Notes.push_back({TNote::Appended, first, count});
    }
    void RowsChanged(int first, int last) override {
        if (batch_.Open())
            return batch_.RowsChanged(first, last);
        Notes.push_back({TNote::Changed, first, last});
    }
    void SelectionChanged(int first, int last) override {
        if (batch_.Open())
            return batch_.SelectionChanged(first, last);
        Notes.push_back({TNote::Selection, first, last});
    }
    void RowsRemoved(int first, int count) override {
        if (batch_.Open())
            return batch_.RowsRemoved();
        Notes.push_back({TNote::Removed, first, count});
    }
    void ListReset() override {
        if (batch_.Open())
            return batch_.ListReset();
        Notes.push_back({TNote::Reset, 0, 0});
    }
    void FileCountChanged(int count) override {
        if (batch_.Open())
            return batch_.FileCountChanged();
        Notes.push_back({TNote::Count, count, 0});
    }
    void BatchBegun() override { batch_.Begin(); }
    void BatchEnded(int count) override {
        if (batch_.End())
            batch_.Send(*this, count);
    }

private:
    TNotifyBatch batch_;
};

} // namespace listtest

#pragma once

// Shared pieces of the file-list tests: an observer that writes down every notification. The
// folder for real files is support/TempFolder.h.

#include "filelist/FileList.h"
#include "filelist/FileListObserver.h"
#include "filelist/NotifyBatch.h"
#include "support/TempFolder.h"
#include "tags/Id3v1Reader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace listtest {

// The 128 bytes of an ID3v1.1 tag with the given title and artist.
inline std::string tagBlock(const std::string& title, const std::string& artist, int track = 0) {
    std::string block(128, '\0');
    block.replace(0, 3, "TAG");
    block.replace(3, title.size(), title);
    block.replace(33, artist.size(), artist);
    block[126] = static_cast<char>(track);
    block[127] = static_cast<char>(17); // Rock
    return block;
}

// The record a tag block decodes to.
inline morwick::tags::Id3v1Data decoded(const std::string& block) {
    morwick::tags::Id3v1Data record;
    morwick::tags::Id3v1Reader::decodeTail(reinterpret_cast<const unsigned char*>(block.data()),
                                           record);
    return record;
}

inline std::vector<morwick::Text> names(const morwick::filelist::FileList& list) {
    std::vector<morwick::Text> theNames;
    for (int i = 0; i < list.count(); ++i)
        theNames.push_back(list.name(i));
    return theNames;
}

inline std::vector<int> selected(const morwick::filelist::FileList& list) {
    return list.selectedIndexes();
}

struct Note {
    enum Kind { Appended, Changed, Selection, Removed, Reset, Count } kind;
    int A = 0;
    int B = 0;
    bool operator==(const Note&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Note& note) {
    static const char* names[] = {"Appended", "Changed", "Selection", "Removed", "Reset", "Count"};
    return out << names[note.kind] << "(" << note.A << "," << note.B << ")";
}

// Writes down what the window would be told: the changes made inside an update scope are held
// and written as one per kind when it closes, as the window's model shows them.
class RecordingObserver : public morwick::filelist::FileListObserver {
public:
    std::vector<Note> notes;
    void rowsAppended(int first, int count) override {
        if (m_batch.open())
            return m_batch.rowsAppended();
        notes.push_back({Note::Appended, first, count});
    }
    void rowsChanged(int first, int last) override {
        if (m_batch.open())
            return m_batch.rowsChanged(first, last);
        notes.push_back({Note::Changed, first, last});
    }
    void selectionChanged(int first, int last) override {
        if (m_batch.open())
            return m_batch.selectionChanged(first, last);
        notes.push_back({Note::Selection, first, last});
    }
    void rowsRemoved(int first, int count) override {
        if (m_batch.open())
            return m_batch.rowsRemoved();
        notes.push_back({Note::Removed, first, count});
    }
    void listReset() override {
        if (m_batch.open())
            return m_batch.listReset();
        notes.push_back({Note::Reset, 0, 0});
    }
    void fileCountChanged(int count) override {
        if (m_batch.open())
            return m_batch.fileCountChanged();
        notes.push_back({Note::Count, count, 0});
    }
    void batchBegun() override { m_batch.begin(); }
    void batchEnded(int count) override {
        if (m_batch.end())
            m_batch.send(*this, count);
    }

private:
    morwick::filelist::NotifyBatch m_batch;
};

} // namespace listtest

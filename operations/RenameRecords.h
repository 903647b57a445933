#pragma once

// Where the outcome of a rename goes: the journal records of the entry's plan place, in the
// order made, then the list's outcome. On the worker's thread straight to the journal and the
// list (ListRecords); on a thread of the pool into steps (BufferedRecords) that the worker's
// thread replays.

#include "filelist/FileEntry.h"
#include "text/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morwick::journal {
class BatchWriter;
}
namespace morwick::filelist {
class FileList;
}

namespace morwick::operations {

class RenameRecords {
public:
    virtual ~RenameRecords() = default;
    virtual void temporary(int index, const std::string& temporaryName) = 0;
    virtual void renamed(int index) = 0;
    virtual void failed(int index, int error) = 0;
    virtual void movedBack(int index) = 0;
    virtual void outcome(int index, const filelist::EntryOutcome& outcome) = 0;
};

// Writes the journal (when there is one; place maps list indexes to plan places) and the list.
class ListRecords : public RenameRecords {
public:
    ListRecords(filelist::FileList& list, journal::BatchWriter* journal,
                const std::vector<std::size_t>& place)
        : m_list(list), m_journal(journal), m_place(place) {}

    void temporary(int index, const std::string& temporaryName) override;
    void renamed(int index) override;
    void failed(int index, int error) override;
    void movedBack(int index) override;
    void outcome(int index, const filelist::EntryOutcome& outcome) override;

private:
    std::size_t place(int index) const;

    filelist::FileList& m_list;
    journal::BatchWriter* m_journal;
    const std::vector<std::size_t>& m_place;
};

// One record kept by a BufferedRecords, or a count of progress steps.
struct RecordStep {
    enum class Kind : std::uint8_t { Temporary, Renamed, Failed, MovedBack, Outcome, Progress };
    int index = 0; // Progress: the steps
    Kind kind = Kind::Outcome;
    filelist::StateImage image = filelist::StateImage::None;
    bool hasName = false;
    bool hasOriginalName = false;
    int error = 0;
    TextView report; // the reports are constants
    Text name, originalName;
    std::string temporary;
};

class BufferedRecords : public RenameRecords {
public:
    void setSteps(std::vector<RecordStep>& steps) { m_steps = &steps; }
    void progress(int steps);

    void temporary(int index, const std::string& temporaryName) override;
    void renamed(int index) override;
    void failed(int index, int error) override;
    void movedBack(int index) override;
    void outcome(int index, const filelist::EntryOutcome& outcome) override;

private:
    RecordStep& add(int index, RecordStep::Kind kind);

    std::vector<RecordStep>* m_steps = nullptr;
};

// The steps into records, in order; the progress steps among them, and one per outcome when
// outcomesStep is set.
int replay(const std::vector<RecordStep>& steps, RenameRecords& records, bool outcomesStep);

} // namespace morwick::operations

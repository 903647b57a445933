#pragma once

// The undo steps: snapshots of entries taken before a command changes or removes them, and
// how each kind writes them back. Steps find their entries by identity, so a revert reaches
// the right entry wherever sorting moved it.

#include "filelist/FileList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace morwick::filelist {

enum class UndoKind : int {
    ListChanges = 0, // entries about to change
    ListAdd = 1,     // the entry just appended
    ListRemove = 2,  // entries about to be removed
};

// One entry as it was when recorded. Data.Id is the entry's identity; Data.Selected is unused.
struct ListData {
    int index = -1; // the entry's index when recorded
    FileEntry data;
};

class UndoStep {
public:
    explicit UndoStep(FileList& list) : m_list(list) {}
    virtual ~UndoStep() = default;
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

    // Discards every snapshot.
    virtual void clear();
    // Writes the snapshots back into the list; called once, before the step is discarded.
    virtual void revert() = 0;
    // Takes a snapshot; an index outside the list records nothing.
    virtual void record(int index) = 0;
    // Makes room for count more snapshots, for a command that knows how many it will take.
    virtual void reserve(std::size_t count);

    virtual int count() const { return static_cast<int>(m_snapshots.size()); }
    // In recording order: the first is First, the last is Head.
    virtual const std::vector<ListData>& recorded() const { return m_snapshots; }

protected:
    bool snapshot(int index);

    FileList& m_list;
    std::vector<ListData> m_snapshots;
};

class ChangesStep : public UndoStep {
public:
    using UndoStep::UndoStep;
    void clear() override;
    // Newest to oldest, so that the earliest snapshot of an entry recorded twice wins; entries
    // that no longer exist are skipped. The selection does not change.
    void revert() override;
    void record(int index) override;
    void reserve(std::size_t count) override;
    int count() const override { return static_cast<int>(m_records.size()); }
    // Unpacked from the compact records when asked.
    const std::vector<ListData>& recorded() const override;

private:
    // A step of this kind often holds every entry of a long list, and each snapshot used to
    // be an entry's copy with three texts on the heap. Here a snapshot keeps the same values
    // compactly: its three texts and its tag record packed one after the other in large
    // blocks of bytes, each character as a variable-length number (one byte for ASCII).
    struct Record {
        EntryId id = NoEntry;
        std::uint64_t size = 0;
        FolderText folder;
        const std::uint8_t* packed = nullptr; // name, original name, report, tag record
        std::int32_t index = -1;
        StateImage stateImage = StateImage::None;
        bool hasTag = false;
        std::int16_t error = 0; // errno values are small; the record keeps its size (a larger
                                // value follows the texts)
    };
    // Room for at most size bytes, kept at the end of the last block until Commit.
    std::uint8_t* room(std::size_t size);
    void commit(std::size_t used) { m_blockUsed += used; }
    void unpack(const Record& record, FileEntry& entry) const;

    std::vector<Record> m_records;
    // The richer tag parts of the recorded entries, shared with them; a packed record names
    // its part by place here.
    std::vector<std::shared_ptr<const metadata::MediaTags>> m_media;
    std::vector<std::unique_ptr<std::uint8_t[]>> m_blocks;
    std::size_t m_blockSize = 0;
    std::size_t m_blockUsed = 0;
    mutable std::vector<ListData> m_unpacked;
    // The report unpacked last and its text, handed to the next entry with the same report.
    mutable ReportText m_lastReport;
    mutable Text m_reportText;
};

class AddStep : public UndoStep {
public:
    using UndoStep::UndoStep;
    // Removes the recorded entries, wherever they stand.
    void revert() override;
    // Records the last entry of the list; index is ignored.
    void record(int index) override;
};

class RemoveStep : public UndoStep {
public:
    using UndoStep::UndoStep;
    // Clears the selection and puts the entries back in ascending order of their recorded
    // index (equal ones in recording order), each at that index or at the end, unselected, with
    // their former identity, so that older steps still find them.
    void revert() override;
    void record(int index) override;
};

std::unique_ptr<UndoStep> makeUndoStep(UndoKind kind, FileList& list);

} // namespace morwick::filelist

#pragma once

// One entry of the file list: a file on disk, the name it will get, its outcome report and its
// ID3v1 tag. A plain value; the list (FileList.h) owns the entries and hands out copies.

#include "filelist/ReportText.h"
#include "filelist/WorkPart.h"
#include "metadata/TagRecord.h"
#include "tags/Id3v1Data.h"
#include "text/Text.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace morwick::filelist {

// Identity of an entry: survives sorting, never reused for a new entry.
using EntryId = std::uint64_t;
inline constexpr EntryId NoEntry = 0;

// Folders are shared between the entries of one folder: a million entries hold few folders.
using FolderText = std::shared_ptr<const Text>;

enum class StateImage : std::int8_t {
    None = -1,
    Done = 0,          // green check mark
    Unchanged = 1,     // blue dot
    Failed = 2,        // red cross
    DuplicateMark = 3, // transient marker of the duplicate search; shows no image
};

// The list's columns, by place.
enum class ListColumn { Name = 0, OriginalName = 1, Folder = 2, Size = 3, Report = 4 };
inline constexpr int ListColumnCount = 5;

// An owned tag record or none; copying copies the record (its richer part is shared). Most
// files carry no tag, so an entry without one pays for a pointer only.
class OwnedTag {
public:
    OwnedTag() = default;
    explicit OwnedTag(const tags::Id3v1Data& record) { assign(record); }
    explicit OwnedTag(const metadata::TagRecord& record)
        : m_record(std::make_unique<metadata::TagRecord>(record)) {}
    OwnedTag(const OwnedTag& other);
    OwnedTag& operator=(const OwnedTag& other);
    OwnedTag(OwnedTag&&) noexcept = default;
    OwnedTag& operator=(OwnedTag&&) noexcept = default;

    explicit operator bool() const { return m_record != nullptr; }
    // The ID3v1 fields (TagRecord::id3v1).
    const tags::Id3v1Data* get() const { return m_record ? &m_record->id3v1 : nullptr; }
    const tags::Id3v1Data& operator*() const { return m_record->id3v1; }
    const tags::Id3v1Data* operator->() const { return &m_record->id3v1; }
    // The whole record, or null.
    const metadata::TagRecord* record() const { return m_record.get(); }
    // An ID3v1 block alone: copies into the record held, or allocates one.
    void assign(const tags::Id3v1Data& record);
    void assign(const metadata::TagRecord& record);
    void reset() { m_record.reset(); }
    bool operator==(const OwnedTag& other) const;

private:
    std::unique_ptr<metadata::TagRecord> m_record;
};

struct FileEntry {
    EntryId id = NoEntry;
    Text name;         // proposed name, a bare name
    Text originalName; // the name on disk now
    FolderText folder; // ends in the separator; never null in a listed entry
    std::uint64_t size = 0;
    ReportText report;
    OwnedTag tagRecord;
    // The small fields side by side, so that they share one word.
    StateImage stateImage = StateImage::None;
    bool selected = false;
    // The errno the system gave for the report, or another entry's row (ReportDetail.h); 0 for
    // none.
    std::int32_t error = 0;

    const Text& folderText() const;
};

// What a worker reads of one entry (FileList::Snapshot): a plain copy.
struct EntrySnapshot {
    EntryId id = NoEntry; // NoEntry: no entry at the index
    Text name;
    Text originalName;
    FolderText folder;
    OwnedTag tagRecord;

    const Text& folderText() const;
};

// What a worker writes for one entry (FileList::writeOutcome), applied in this order: the
// proposed name, then its work part, then the original name; the report and state image always.
// The views must stay valid for the call only.
struct EntryOutcome {
    EntryOutcome() = default;
    EntryOutcome(TextView reportText, StateImage image) : report(reportText), stateImage(image) {}

    std::optional<TextView> name;     // the whole proposed name
    std::optional<TextView> workPart; // written into the proposed name in workMode
    WorkMode workMode{};
    std::optional<TextView> originalName; // the file's name on disk now
    TextView report;
    StateImage stateImage = StateImage::None;
    int error = 0; // the errno behind the report or a row (ReportDetail.h), 0 for none
};

// Folder + name, with a separator between them when the folder does not end in one.
Text joinPath(TextView folder, TextView name);

// "No files", or the count followed by " files" (also "1 files").
Text fileCountText(int count);

// The report texts written by the list's own commands.
namespace reports {
inline constexpr TextView ChangedName = U"Changed name";
inline constexpr TextView Reverted = U"Reverted";
inline constexpr TextView NameNotChanged = U"Name was not changed";
inline constexpr TextView ReloadedTag = U"Reloaded tag";
inline constexpr TextView NoTagFound = U"No tag was found";
inline constexpr TextView DeleteFailed = U"Error while deleting file";
} // namespace reports

} // namespace morwick::filelist

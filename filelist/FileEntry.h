#pragma once

// One entry of the file list: a file on disk, the name it will get, its outcome report and its
// ID3v1 tag. A plain value; the list (FileList.h) owns the entries and hands out copies.

#include "filelist/WorkPart.h"
#include "tags/Id3v1Data.h"
#include "text/Text.h"

#include <cstdint>
#include <memory>
#include <optional>

// Identity of an entry: survives sorting, never reused for a new entry.
using TEntryId = std::uint64_t;
inline constexpr TEntryId NoEntry = 0;

// Folders are shared between the entries of one folder: a million entries hold few folders.
using TFolderText = std::shared_ptr<const TText>;

enum class TStateImage : std::int8_t {
    None = -1,
    Done = 0,          // green check mark
    Unchanged = 1,     // blue dot
    Failed = 2,        // red cross
    DuplicateMark = 3, // transient marker of the duplicate search; shows no image
};

// The list's columns, by place.
enum class TListColumn { Name = 0, OriginalName = 1, Folder = 2, Size = 3, Report = 4 };
inline constexpr int ListColumnCount = 5;

// An owned tag record or none; copying copies the record. Most files carry no tag, so an
// entry without one pays for a pointer only.
class TOwnedTag {
public:
    TOwnedTag() = default;
    explicit TOwnedTag(const TId3v1Data& record) : record_(std::make_unique<TId3v1Data>(record)) {}
    TOwnedTag(const TOwnedTag& other);
    TOwnedTag& operator=(const TOwnedTag& other);
    TOwnedTag(TOwnedTag&&) noexcept = default;
    TOwnedTag& operator=(TOwnedTag&&) noexcept = default;

    explicit operator bool() const { return record_ != nullptr; }
    const TId3v1Data* get() const { return record_.get(); }
    const TId3v1Data& operator*() const { return *record_; }
    const TId3v1Data* operator->() const { return record_.get(); }
    // Copies into the record held, or allocates one.
    void Assign(const TId3v1Data& record);
    void reset() { record_.reset(); }
    bool operator==(const TOwnedTag& other) const;

private:
    std::unique_ptr<TId3v1Data> record_;
};

struct FileEntry {
    TEntryId Id = NoEntry;
    TText Name;         // proposed name, a bare name
    TText OriginalName; // the name on disk now
    TFolderText Folder; // ends in the separator; never null in a listed entry
    std::uint64_t Size = 0;
    TText Report;
    TOwnedTag TagRecord;
    // The two small fields side by side, so that they share one word.
    TStateImage StateImage = TStateImage::None;
    bool Selected = false;

    const TText& FolderText() const;
};

// What a worker reads of one entry (TFileList::Snapshot): a plain copy.
struct TEntrySnapshot {
    TEntryId Id = NoEntry; // NoEntry: no entry at the index
    TText Name;
    TText OriginalName;
    TFolderText Folder;
    TOwnedTag TagRecord;

    const TText& FolderText() const;
};

// What a worker writes for one entry (TFileList::WriteOutcome), applied in this order: the
// proposed name, then its work part, then the original name; the report and state image always.
// The views must stay valid for the call only.
struct TEntryOutcome {
    TEntryOutcome() = default;
    TEntryOutcome(TTextView report, TStateImage image) : Report(report), StateImage(image) {}

    std::optional<TTextView> Name;     // the whole proposed name
    std::optional<TTextView> WorkPart; // written into the proposed name in WorkMode
    TWorkMode WorkMode{};
    std::optional<TTextView> OriginalName; // the file's name on disk now
    TTextView Report;
    TStateImage StateImage = TStateImage::None;
};

// Folder + name, with a separator between them when the folder does not end in one.
TText JoinPath(TTextView folder, TTextView name);

// "No files", or the count followed by " files" (also "1 files").
TText FileCountText(int count);

// The report texts written by the list's own commands.
namespace reports {
inline constexpr TTextView ChangedName = U"Changed name";
inline constexpr TTextView Reverted = U"Reverted";
inline constexpr TTextView NameNotChanged = U"Name was not changed";
inline constexpr TTextView ReloadedTag = U"Reloaded tag";
inline constexpr TTextView NoTagFound = U"No tag was found";
inline constexpr TTextView DeleteFailed = U"Error while deleting file";
} // namespace reports

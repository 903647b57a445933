#include "filelist/UndoSteps.h"

#include <algorithm>
#include <cstring>

void TZbUStep::Clear() {
    Snapshots.clear();
}

bool TZbUStep::Snapshot(int index) {
    std::optional<FileEntry> entry = List.Entry(index);
    if (!entry)
        return false;
    entry->Selected = false;
    Snapshots.push_back({index, std::move(*entry)});
    return true;
}

void TZbUStep::Reserve(std::size_t count) {
    Snapshots.reserve(Snapshots.size() + count);
}

namespace {

// Blocks grow from small, for the one-entry steps of the name editor, to large, for steps over
// a whole list.
constexpr std::size_t FirstPackBlock = std::size_t{4} << 10;
constexpr std::size_t LargestPackBlock = std::size_t{8} << 20;
// A character takes at most five bytes, a length at most ten.
constexpr std::size_t MaxCharBytes = 5;
constexpr std::size_t MaxLengthBytes = 10;

std::uint8_t* PackNumber(std::uint64_t value, std::uint8_t* out) {
    while (value >= 0x80) {
        *out++ = static_cast<std::uint8_t>(value | 0x80);
        value >>= 7;
    }
    *out++ = static_cast<std::uint8_t>(value);
    return out;
}

const std::uint8_t* UnpackNumber(const std::uint8_t* in, std::uint64_t& value) {
    value = 0;
    int shift = 0;
    std::uint8_t byte = 0;
    do {
        byte = *in++;
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        shift += 7;
    } while (byte & 0x80);
    return in;
}

std::size_t PackedRoom(TTextView text) {
    return MaxLengthBytes + text.size() * MaxCharBytes;
}

std::uint8_t* PackText(TTextView text, std::uint8_t* out) {
    out = PackNumber(text.size(), out);
    for (const TChar c : text) {
        if (c < 0x80)
            *out++ = static_cast<std::uint8_t>(c);
        else
            out = PackNumber(c, out);
    }
    return out;
}

const std::uint8_t* UnpackText(const std::uint8_t* in, TText& text) {
    std::uint64_t length = 0;
    in = UnpackNumber(in, length);
    text.clear();
    text.reserve(static_cast<std::size_t>(length));
    for (std::uint64_t i = 0; i < length; ++i) {
        if (*in < 0x80) {
            text.push_back(*in++);
        } else {
            std::uint64_t c = 0;
            in = UnpackNumber(in, c);
            text.push_back(static_cast<TChar>(c));
        }
    }
    return in;
}

} // namespace

std::uint8_t* TZbUStepListChanges::Room(std::size_t size) {
    if (blocks_.empty() || blockSize_ - blockUsed_ < size) {
        blockSize_ = std::max(std::clamp(blockSize_ * 2, FirstPackBlock, LargestPackBlock), size);
        blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(blockSize_));
        blockUsed_ = 0;
    }
    return blocks_.back().get() + blockUsed_;
}

void TZbUStepListChanges::Record(int index) {
    TRecord record;
    // Packed under the list's lock, straight from the entry: no copy of it is made.
    const bool found = List.ReadEntry(index, [&](const FileEntry& e) {
        const std::size_t room = PackedRoom(e.Name) + PackedRoom(e.OriginalName) +
                                 PackedRoom(e.Report) + sizeof(TId3v1Data);
        std::uint8_t* const start = Room(room);
        std::uint8_t* out = PackText(e.Name, start);
        out = PackText(e.OriginalName, out);
        out = PackText(e.Report, out);
        if (e.TagRecord) {
            std::memcpy(out, e.TagRecord.get(), sizeof(TId3v1Data));
            out += sizeof(TId3v1Data);
        }
        Commit(static_cast<std::size_t>(out - start));
        record.Id = e.Id;
        record.Size = e.Size;
        record.Folder = e.Folder;
        record.Packed = start;
        record.StateImage = e.StateImage;
        record.HasTag = static_cast<bool>(e.TagRecord);
    });
    if (!found)
        return;
    record.Index = index;
    records_.push_back(std::move(record));
    unpacked_.clear();
}

void TZbUStepListChanges::Unpack(const TRecord& record, FileEntry& entry) const {
    entry.Id = record.Id;
    const std::uint8_t* in = UnpackText(record.Packed, entry.Name);
    in = UnpackText(in, entry.OriginalName);
    in = UnpackText(in, entry.Report);
    if (record.HasTag) {
        TId3v1Data tag;
        std::memcpy(&tag, in, sizeof(TId3v1Data));
        entry.TagRecord.Assign(tag);
    } else {
        entry.TagRecord.reset();
    }
    entry.Folder = record.Folder;
    entry.Size = record.Size;
    entry.StateImage = record.StateImage;
    entry.Selected = false;
}

void TZbUStepListChanges::Revert() {
    TFileList::TUpdateScope scope(List);
    FileEntry entry; // one for all, so that its texts keep their room
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        Unpack(*it, entry);
        List.Restore(entry);
    }
}

void TZbUStepListChanges::Reserve(std::size_t count) {
    records_.reserve(records_.size() + count);
}

void TZbUStepListChanges::Clear() {
    records_.clear();
    records_.shrink_to_fit();
    blocks_.clear();
    blockSize_ = blockUsed_ = 0;
    unpacked_.clear();
    TZbUStep::Clear();
}

const std::vector<TZbListData>& TZbUStepListChanges::Recorded() const {
    if (unpacked_.size() != records_.size()) {
        unpacked_.clear();
        unpacked_.reserve(records_.size());
        for (const TRecord& record : records_) {
            TZbListData data;
            data.Index = record.Index;
            Unpack(record, data.Data);
            unpacked_.push_back(std::move(data));
        }
    }
    return unpacked_;
}

void TZbUStepListAdd::Record(int) {
    Snapshot(List.Count() - 1);
}

void TZbUStepListAdd::Revert() {
    std::vector<TEntryId> ids;
    ids.reserve(Snapshots.size());
    for (auto it = Snapshots.rbegin(); it != Snapshots.rend(); ++it)
        ids.push_back(it->Data.Id);
    List.RemoveEntries(ids);
}

void TZbUStepListRemove::Record(int index) {
    Snapshot(index);
}

void TZbUStepListRemove::Revert() {
    std::vector<const TZbListData*> order;
    order.reserve(Snapshots.size());
    for (const TZbListData& snapshot : Snapshots)
        order.push_back(&snapshot);
    std::stable_sort(order.begin(), order.end(), [](const TZbListData* a, const TZbListData* b) {
        return a->Index < b->Index;
    });
    std::vector<std::pair<int, FileEntry>> entries;
    entries.reserve(order.size());
    for (const TZbListData* snapshot : order)
        entries.emplace_back(snapshot->Index, snapshot->Data);
    TFileList::TUpdateScope scope(List);
    List.ClearSelection();
    List.Reinsert(std::move(entries));
}

std::unique_ptr<TZbUStep> MakeUndoStep(TUndoKind kind, TFileList& list) {
    switch (kind) {
    case TUndoKind::ListChanges:
        break;
    case TUndoKind::ListAdd:
        return std::make_unique<TZbUStepListAdd>(list);
    case TUndoKind::ListRemove:
        return std::make_unique<TZbUStepListRemove>(list);
    }
    return std::make_unique<TZbUStepListChanges>(list);
}

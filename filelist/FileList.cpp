// The store: reading entries and writing single fields, each in one short lock.

#include "filelist/FileList.h"

TFileList::TFileList() = default;
TFileList::~TFileList() = default;

void TFileList::SetObserver(IFileListObserver* observer) {
    observer_.store(observer);
}

int TFileList::Count() const {
    TLock lock(mutex_);
    return static_cast<int>(nodes_.size());
}

TFileList::TNode* TFileList::NodeLocked(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= nodes_.size())
        return nullptr;
    return nodes_[static_cast<std::size_t>(index)].get();
}

std::optional<FileEntry> TFileList::Entry(int index) const {
    TLock lock(mutex_);
    if (const TNode* node = NodeLocked(index))
        return node->Entry;
    return std::nullopt;
}

template <class F> TText TFileList::ReadText(int index, F&& field) const {
    TLock lock(mutex_);
    const TNode* node = NodeLocked(index);
    return node ? TText(field(node->Entry)) : TText();
}

TText TFileList::Name(int index) const {
    return ReadText(index, [](const FileEntry& e) -> const TText& { return e.Name; });
}
TText TFileList::OriginalName(int index) const {
    return ReadText(index, [](const FileEntry& e) -> const TText& { return e.OriginalName; });
}
TText TFileList::Folder(int index) const {
    return ReadText(index, [](const FileEntry& e) -> const TText& { return e.FolderText(); });
}
TText TFileList::Report(int index) const {
    return ReadText(index, [](const FileEntry& e) -> const TText& { return e.Report; });
}

TStateImage TFileList::StateImage(int index) const {
    TLock lock(mutex_);
    const TNode* node = NodeLocked(index);
    return node ? node->Entry.StateImage : TStateImage::None;
}

std::uint64_t TFileList::Size(int index) const {
    TLock lock(mutex_);
    const TNode* node = NodeLocked(index);
    return node ? node->Entry.Size : 0;
}

bool TFileList::HasTag(int index) const {
    TLock lock(mutex_);
    const TNode* node = NodeLocked(index);
    return node && node->Entry.TagRecord;
}

std::optional<TId3v1Data> TFileList::Tag(int index) const {
    TLock lock(mutex_);
    const TNode* node = NodeLocked(index);
    if (!node || !node->Entry.TagRecord)
        return std::nullopt;
    return *node->Entry.TagRecord;
}

TEntryId TFileList::IdAt(int index) const {
    TLock lock(mutex_);
    const TNode* node = NodeLocked(index);
    return node ? node->Entry.Id : NoEntry;
}

int TFileList::IndexOf(TEntryId id) const {
    TLock lock(mutex_);
    const TNode* node = byId_.Find(id);
    return node ? static_cast<int>(node->Index) : -1;
}

TText TFileList::EntryPath(int index) const {
    TLock lock(mutex_);
    const TNode* node = NodeLocked(index);
    return node ? JoinPath(node->Entry.FolderText(), node->Entry.Name) : TText();
}

TText TFileList::EntryOriginalPath(int index) const {
    TLock lock(mutex_);
    const TNode* node = NodeLocked(index);
    return node ? JoinPath(node->Entry.FolderText(), node->Entry.OriginalName) : TText();
}

TText TFileList::GetWorkPart(int index, TWorkMode mode) const {
    TLock lock(mutex_);
    const TNode* node = NodeLocked(index);
    return node ? TText(WorkPartView(node->Entry.Name, mode)) : TText();
}

void TFileList::GetWorkPart(int index, TWorkMode mode, TText& part) const {
    TLock lock(mutex_);
    const TNode* node = NodeLocked(index);
    if (node)
        part.assign(WorkPartView(node->Entry.Name, mode));
    else
        part.clear();
}

bool TFileList::Snapshot(int index, TEntrySnapshot& snapshot) const {
    TLock lock(mutex_);
    const TNode* node = NodeLocked(index);
    if (!node) {
        snapshot.Id = NoEntry;
        return false;
    }
    const FileEntry& e = node->Entry;
    snapshot.Id = e.Id;
    snapshot.Name.assign(e.Name);
    snapshot.OriginalName.assign(e.OriginalName);
    snapshot.Folder = e.Folder;
    snapshot.TagRecord = e.TagRecord;
    return true;
}

TEntrySnapshot TFileList::Snapshot(int index) const {
    TEntrySnapshot snapshot;
    Snapshot(index, snapshot);
    return snapshot;
}

void TFileList::WriteOutcome(int index, const TEntryOutcome& outcome) {
    WriteField(index, [&](FileEntry& e) {
        if (outcome.Name)
            e.Name.assign(*outcome.Name);
        if (outcome.WorkPart)
            ReplaceWorkPart(e.Name, outcome.WorkMode, *outcome.WorkPart);
        if (outcome.OriginalName) {
            e.OriginalName.assign(*outcome.OriginalName);
            ++keyVersion_;
        }
        e.Report.assign(outcome.Report);
        e.StateImage = outcome.StateImage;
    });
}

template <class F> void TFileList::WriteField(int index, F&& write) {
    {
        TLock lock(mutex_);
        TNode* node = NodeLocked(index);
        if (!node)
            return;
        write(node->Entry);
    }
    NotifyChanged(index, index);
}

void TFileList::SetWorkPart(int index, TWorkMode mode, TTextView text) {
    WriteField(index, [&](FileEntry& e) { ReplaceWorkPart(e.Name, mode, text); });
}

void TFileList::SetName(int index, TTextView name) {
    WriteField(index, [&](FileEntry& e) { e.Name = TText(name); });
}

void TFileList::SetOriginalName(int index, TTextView name) {
    WriteField(index, [&](FileEntry& e) {
        e.OriginalName = TText(name);
        ++keyVersion_;
    });
}

// Assigned into the text held, whose room a report of the same kind reuses.
void TFileList::SetReport(int index, TTextView report) {
    WriteField(index, [&](FileEntry& e) { e.Report.assign(report); });
}

void TFileList::SetReport(int index, TTextView report, TStateImage image) {
    WriteField(index, [&](FileEntry& e) {
        e.Report.assign(report);
        e.StateImage = image;
    });
}

void TFileList::SetStateImage(int index, TStateImage image) {
    WriteField(index, [&](FileEntry& e) { e.StateImage = image; });
}

bool TFileList::SetTagRecord(TEntryId id, const TId3v1Data* record) {
    TLock lock(mutex_);
    TNode* node = byId_.Find(id);
    if (!node)
        return false;
    if (record)
        node->Entry.TagRecord.Assign(*record);
    else
        node->Entry.TagRecord.reset();
    return true;
}

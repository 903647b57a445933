#include "filelist/FileList.h"

#include "filelist/ListSort.h"
#include "filelist/RowRange.h"
#include "text/TextTools.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

namespace {

using TLock = std::lock_guard<std::mutex>;

} // namespace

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

// Selection ------------------------------------------------------------------------------------

bool TFileList::SetSelectedLocked(TNode& node, bool selected) {
    if (node.Entry.Selected == selected)
        return false;
    node.Entry.Selected = selected;
    std::uint32_t& block = selectedInBlock_[node.Index / SelectionBlock];
    if (selected) {
        ++block;
        ++selectedCount_;
    } else {
        --block;
        --selectedCount_;
    }
    return true;
}

void TFileList::RebuildSelectionLocked() {
    selectedInBlock_.assign((nodes_.size() + SelectionBlock - 1) / SelectionBlock, 0);
    selectedCount_ = 0;
    for (const auto& node : nodes_) {
        if (node->Entry.Selected) {
            ++selectedInBlock_[node->Index / SelectionBlock];
            ++selectedCount_;
        }
    }
}

void TFileList::RenumberLocked(std::size_t from) {
    for (std::size_t i = from; i < nodes_.size(); ++i)
        nodes_[i]->Index = i;
    RebuildSelectionLocked();
}

bool TFileList::IsSelected(int index) const {
    TLock lock(mutex_);
    const TNode* node = NodeLocked(index);
    return node && node->Entry.Selected;
}

void TFileList::SetSelected(int index, bool selected) {
    bool changed = false;
    {
        TLock lock(mutex_);
        if (TNode* node = NodeLocked(index))
            changed = SetSelectedLocked(*node, selected);
    }
    if (changed)
        NotifySelection(index, index);
}

void TFileList::SetSelectedRange(int first, int last, bool selected) {
    int changedFirst = -1, changedLast = -1;
    {
        TLock lock(mutex_);
        first = std::max(first, 0);
        last = std::min(last, static_cast<int>(nodes_.size()) - 1);
        for (int i = first; i <= last; ++i)
            if (SetSelectedLocked(*nodes_[static_cast<std::size_t>(i)], selected))
                Widen(changedFirst, changedLast, i, i);
    }
    if (changedFirst >= 0)
        NotifySelection(changedFirst, changedLast);
}

void TFileList::SelectAll() {
    SetSelectedRange(0, INT_MAX, true);
}

void TFileList::ClearSelection() {
    SetSelectedRange(0, INT_MAX, false);
}

void TFileList::InvertSelection() {
    int count = 0;
    {
        TLock lock(mutex_);
        for (auto& node : nodes_)
            SetSelectedLocked(*node, !node->Entry.Selected);
        count = static_cast<int>(nodes_.size());
    }
    if (count > 0)
        NotifySelection(0, count - 1);
}

int TFileList::SelectedCount() const {
    TLock lock(mutex_);
    return static_cast<int>(selectedCount_);
}

int TFileList::CurrentIndex() const {
    TLock lock(mutex_);
    if (selectedCount_ == 0)
        return -1;
    for (std::size_t block = 0; block < selectedInBlock_.size(); ++block) {
        if (selectedInBlock_[block] == 0)
            continue;
        const std::size_t end = std::min(nodes_.size(), (block + 1) * SelectionBlock);
        for (std::size_t i = block * SelectionBlock; i < end; ++i)
            if (nodes_[i]->Entry.Selected)
                return static_cast<int>(i);
    }
    return -1;
}

std::vector<int> TFileList::SelectedIndexes() const {
    TLock lock(mutex_);
    std::vector<int> indexes;
    indexes.reserve(selectedCount_);
    for (const auto& node : nodes_)
        if (node->Entry.Selected)
            indexes.push_back(static_cast<int>(node->Index));
    return indexes;
}

// Adding, tags, removing ------------------------------------------------------------------------

bool TFileList::IsDuplicateLocked(TTextView name, TTextView folder, int limit) const {
    if (nodes_.empty() || limit == 0)
        return false;
    const std::size_t examined =
        limit < 0 ? nodes_.size() : std::min(nodes_.size(), static_cast<std::size_t>(limit));
    listed_.Cover(examined, keyVersion_, [this](std::size_t i) {
        const FileEntry& e = nodes_[i]->Entry;
        return TListedIndex::TKey{e.FolderText(), e.OriginalName};
    });
    return listed_.Contains(folder, name);
}

bool TFileList::IsDuplicateEntry(TTextView name, TTextView folder, int limit) const {
    TLock lock(mutex_);
    return IsDuplicateLocked(name, folder, limit);
}

int TFileList::AppendEntryLocked(TTextView folder, TText name, std::uint64_t size,
                                 const TId3v1Data* tag) {
    // Equality only, so the bytes compare at once rather than character by character.
    if (!lastFolder_ || lastFolder_->size() != folder.size() ||
        std::memcmp(lastFolder_->data(), folder.data(), folder.size() * sizeof(TChar)) != 0)
        lastFolder_ = std::make_shared<const TText>(folder);
    auto node = std::make_unique<TNode>();
    node->Entry.Id = NewIdLocked();
    node->Entry.Name = name;
    node->Entry.OriginalName = std::move(name);
    node->Entry.Folder = lastFolder_;
    node->Entry.Size = size;
    if (tag)
        node->Entry.TagRecord.Assign(*tag);
    node->Index = nodes_.size();
    const int index = static_cast<int>(node->Index);
    byId_.Insert(node.get());
    nodes_.push_back(std::move(node));
    if (selectedInBlock_.size() * SelectionBlock < nodes_.size())
        selectedInBlock_.push_back(0);
    return index;
}

bool TFileList::AddEntry(TTextView path, int limit, std::uint64_t size, const TId3v1Data* record) {
    const std::size_t slash = path.rfind(PathSeparator);
    const TTextView name = slash == TTextView::npos ? path : path.substr(slash + 1);
    const TText folder =
        IncludeSlash(slash == TTextView::npos ? TTextView() : path.substr(0, slash + 1));
    int index = 0;
    {
        TLock lock(mutex_);
        if (IsDuplicateLocked(name, folder, limit))
            return false;
        index = AppendEntryLocked(folder, TText(name), size, record);
    }
    NotifyAppended(index, 1);
    UpdateFileCount();
    return true;
}

bool TFileList::AddEntry(TTextView folder, TText name, int limit, const TFileReader& read) {
    if (limit != 0) { // with no entry to examine, nothing is already listed
        TLock lock(mutex_);
        if (IsDuplicateLocked(name, folder, limit))
            return false;
    }
    // Read without the lock: the window keeps drawing meanwhile. Only this operation appends,
    // so the test above still holds afterwards.
    std::uint64_t size = 0;
    TId3v1Data record;
    bool tagged = false;
    if (!read(size, record, tagged))
        return false;
    int index = 0;
    {
        TLock lock(mutex_);
        index = AppendEntryLocked(folder, std::move(name), size, tagged ? &record : nullptr);
    }
    NotifyAppended(index, 1);
    UpdateFileCount();
    return true;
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

void TFileList::RemoveMaskedLocked(const std::vector<bool>& removed, bool selectFollowers) {
    std::vector<std::unique_ptr<TNode>> kept;
    kept.reserve(nodes_.size());
    bool previousRemoved = false;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (removed[i]) {
            byId_.Erase(nodes_[i]->Entry.Id);
            nodes_[i].reset();
            previousRemoved = true;
            continue;
        }
        // Removing from the last to the first, the entry that moves into a removed one's place
        // is the first one kept after it.
        if (selectFollowers && previousRemoved)
            nodes_[i]->Entry.Selected = true;
        previousRemoved = false;
        kept.push_back(std::move(nodes_[i]));
    }
    nodes_ = std::move(kept);
    ++keyVersion_;
    listed_.Reset();
    RenumberLocked(0);
}

void TFileList::DeleteEntry(int index) {
    bool selected = false;
    {
        TLock lock(mutex_);
        if (!NodeLocked(index))
            return;
        const auto at = nodes_.begin() + index;
        byId_.Erase((*at)->Entry.Id);
        nodes_.erase(at);
        ++keyVersion_;
        listed_.Reset();
        for (std::size_t i = static_cast<std::size_t>(index); i < nodes_.size(); ++i)
            nodes_[i]->Index = i;
        RebuildSelectionLocked();
        if (TNode* next = NodeLocked(index))
            selected = SetSelectedLocked(*next, true);
    }
    NotifyRemoved(index, 1);
    if (selected)
        NotifySelection(index, index);
    UpdateFileCount();
}

void TFileList::UpdateFileCount() {
    NotifyCount();
}

void TFileList::DeleteEntries(std::vector<int> indexes) {
    {
        TLock lock(mutex_);
        std::vector<bool> removed(nodes_.size(), false);
        bool any = false;
        for (int index : indexes) {
            if (NodeLocked(index)) {
                removed[static_cast<std::size_t>(index)] = true;
                any = true;
            }
        }
        if (!any)
            return;
        RemoveMaskedLocked(removed, true);
    }
    NotifyReset();
    NotifyCount();
}

void TFileList::RemoveEntries(const std::vector<TEntryId>& ids) {
    {
        TLock lock(mutex_);
        std::vector<bool> removed(nodes_.size(), false);
        bool any = false;
        for (TEntryId id : ids) {
            if (const TNode* node = byId_.Find(id)) {
                removed[node->Index] = true;
                any = true;
            }
        }
        if (!any)
            return;
        RemoveMaskedLocked(removed, false);
    }
    NotifyReset();
    NotifyCount();
}

void TFileList::Clear() {
    {
        TLock lock(mutex_);
        if (nodes_.empty())
            return;
        nodes_.clear();
        byId_.Clear();
        ++keyVersion_;
        listed_.Reset();
        lastFolder_.reset();
        RebuildSelectionLocked();
    }
    NotifyReset();
    NotifyCount();
}

void TFileList::Sort(TListColumn column, bool ascending) {
    {
        TLock lock(mutex_);
        if (nodes_.size() < 2)
            return;
        // The keys are taken once into arrays and sorted there, and the entries are put in
        // that order in one pass: a comparison never reaches into the entries themselves.
        std::vector<std::uint32_t> order;
        if (column == TListColumn::Size) {
            std::vector<std::uint64_t> sizes;
            sizes.reserve(nodes_.size());
            for (const auto& node : nodes_)
                sizes.push_back(node->Entry.Size);
            order = NumberOrder(sizes, ascending);
        } else {
            std::vector<TTextView> texts;
            texts.reserve(nodes_.size());
            for (const auto& node : nodes_) {
                const FileEntry& e = node->Entry;
                switch (column) {
                case TListColumn::Name:
                    texts.push_back(e.Name);
                    break;
                case TListColumn::OriginalName:
                    texts.push_back(e.OriginalName);
                    break;
                case TListColumn::Folder:
                    texts.push_back(e.FolderText());
                    break;
                case TListColumn::Report:
                case TListColumn::Size:
                    texts.push_back(e.Report);
                    break;
                }
            }
            order = FoldedTextOrder(texts, ascending);
        }
        // Renumbered and counted for the selection as they are placed: one visit per entry.
        std::vector<std::unique_ptr<TNode>> sorted;
        sorted.reserve(nodes_.size());
        selectedInBlock_.assign((nodes_.size() + SelectionBlock - 1) / SelectionBlock, 0);
        selectedCount_ = 0;
        for (const std::uint32_t place : order) {
            TNode& node = *nodes_[place];
            node.Index = sorted.size();
            if (node.Entry.Selected) {
                ++selectedInBlock_[node.Index / SelectionBlock];
                ++selectedCount_;
            }
            sorted.push_back(std::move(nodes_[place]));
        }
        nodes_ = std::move(sorted);
        ++keyVersion_;
    }
    NotifyReset();
}

// Undo support -----------------------------------------------------------------------------------

bool TFileList::Restore(const FileEntry& recorded) {
    int index = -1;
    {
        TLock lock(mutex_);
        TNode* const node = byId_.Find(recorded.Id);
        if (!node)
            return false;
        FileEntry& e = node->Entry;
        e.Name = recorded.Name;
        e.OriginalName = recorded.OriginalName;
        e.Folder = recorded.Folder;
        e.Size = recorded.Size;
        e.Report = recorded.Report;
        e.TagRecord = recorded.TagRecord;
        e.StateImage = recorded.StateImage;
        ++keyVersion_;
        index = static_cast<int>(node->Index);
    }
    NotifyChanged(index, index);
    return true;
}

void TFileList::Reinsert(std::vector<std::pair<int, FileEntry>> entries) {
    {
        TLock lock(mutex_);
        std::erase_if(entries, [](const auto& placed) { return placed.first < 0; });
        if (entries.empty())
            return;
        std::vector<std::unique_ptr<TNode>> fresh;
        fresh.reserve(entries.size());
        for (auto& [index, data] : entries) {
            auto node = std::make_unique<TNode>();
            node->Entry = std::move(data);
            node->Entry.Selected = false;
            if (node->Entry.Id == NoEntry || byId_.Contains(node->Entry.Id))
                node->Entry.Id = NewIdLocked();
            byId_.Insert(node.get());
            fresh.push_back(std::move(node));
        }
        const bool ascending =
            std::adjacent_find(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
                return a.first >= b.first;
            }) == entries.end();
        if (ascending) {
            // Inserting one after the other at strictly rising indexes: each lands at its index
            // unless that lies past the end, and from there on all are appended. One merge.
            std::vector<std::unique_ptr<TNode>> merged;
            merged.reserve(nodes_.size() + fresh.size());
            std::size_t old = 0, next = 0;
            while (next < fresh.size() &&
                   static_cast<std::size_t>(entries[next].first) < nodes_.size() + next) {
                while (merged.size() < static_cast<std::size_t>(entries[next].first))
                    merged.push_back(std::move(nodes_[old++]));
                merged.push_back(std::move(fresh[next++]));
            }
            while (old < nodes_.size())
                merged.push_back(std::move(nodes_[old++]));
            while (next < fresh.size())
                merged.push_back(std::move(fresh[next++]));
            nodes_ = std::move(merged);
        } else {
            for (std::size_t i = 0; i < fresh.size(); ++i) {
                const std::size_t at = static_cast<std::size_t>(entries[i].first);
                if (at < nodes_.size())
                    nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(at),
                                  std::move(fresh[i]));
                else
                    nodes_.push_back(std::move(fresh[i]));
            }
        }
        ++keyVersion_;
        RenumberLocked(0);
    }
    NotifyReset();
    NotifyCount();
}

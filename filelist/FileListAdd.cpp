// Appending entries, and the already-listed test that an add operation makes before each.

#include "filelist/FileList.h"
#include "text/TextTools.h"

#include <algorithm>
#include <cstring>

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
    selection_.Grow(nodes_.size());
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

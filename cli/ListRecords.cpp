#include "cli/ListRecords.h"

#include "filelist/FileList.h"

void ForEachEntry(const TFileList& list, const std::function<void(const FileEntry&)>& write) {
    const int count = list.Count();
    for (int i = 0; i < count; ++i)
        if (const std::optional<FileEntry> entry = list.Entry(i))
            write(*entry);
}

int StateNumber(const FileEntry& entry) {
    return static_cast<int>(entry.StateImage);
}

void TOutputBuffer::Spill() {
    constexpr std::size_t Piece = 1 << 16;
    if (text_.size() < Piece)
        return;
    if (!failed_ && std::fwrite(text_.data(), 1, text_.size(), stream_) != text_.size())
        failed_ = true;
    text_.clear();
}

bool TOutputBuffer::Finish() {
    if (!failed_ && !text_.empty() &&
        std::fwrite(text_.data(), 1, text_.size(), stream_) != text_.size())
        failed_ = true;
    text_.clear();
    if (std::fflush(stream_) != 0 || std::ferror(stream_))
        failed_ = true;
    return !failed_;
}

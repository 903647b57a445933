#include "operations/EntryFiles.h"

#include "metadata/FileTags.h"
#include "platform/FileSystem.h"
#include "tags/Id3v1Reader.h"
#include "text/TextTools.h"

namespace morwick::operations {

bool addFileEntry(filelist::FileList& list, TextView path, int limit, std::uint64_t size) {
    return addFileEntry(list, path, limit, size,
                        [&path] { return metadata::readMediaTags(text::toUtf8(path)); });
}

bool addFileEntry(filelist::FileList& list, TextView path, int limit, std::uint64_t size,
                  const std::function<std::shared_ptr<const metadata::MediaTags>()>& media) {
    const std::size_t slash = path.rfind(text::PathSeparator);
    const TextView name = slash == TextView::npos ? path : path.substr(slash + 1);
    const Text folder =
        text::includeSlash(slash == TextView::npos ? TextView() : path.substr(0, slash + 1));
    // The tag is read only for a file not listed yet, as it will be added.
    const filelist::FileList::RecordReader read = [&](std::uint64_t& entrySize,
                                                      filelist::OwnedTag& tag) {
        entrySize = size;
        if (!metadata::tagsRead())
            return true;
        tags::Id3v1Data id3v1;
        const bool hasId3v1 = tags::Id3v1Reader().readTag(text::toUtf8(path), id3v1);
        metadata::TagRecord record;
        if (metadata::makeTagRecord(hasId3v1 ? &id3v1 : nullptr, media(), record))
            tag.assign(record);
        return true;
    };
    return addReadFileEntry(list, folder, Text(name), limit, read);
}

bool addReadFileEntry(filelist::FileList& list, TextView folder, TextView name, int limit,
                      const filelist::FileList::FileReader& read) {
    if (!list.addEntry(folder, name, limit, read))
        return false;
    platform::setExeFolderCurrent();
    return true;
}

bool addReadFileEntry(filelist::FileList& list, TextView folder, TextView name, int limit,
                      const filelist::FileList::RecordReader& read) {
    if (!list.addEntry(folder, name, limit, read))
        return false;
    platform::setExeFolderCurrent();
    return true;
}

bool readEntryTag(filelist::FileList& list, int index) {
    return readEntryTag(list, index,
                        [](const std::string& path) { return metadata::readMediaTags(path); });
}

bool readEntryTag(
    filelist::FileList& list, int index,
    const std::function<std::shared_ptr<const metadata::MediaTags>(const std::string& path)>&
        media) {
    filelist::EntryId id = filelist::NoEntry;
    std::string path;
    list.readEntry(index, [&](const filelist::EntryView& e) {
        id = e.id;
        path = text::toUtf8(filelist::joinPath(e.folderText(), e.originalName));
    });
    bool found = false;
    if (id != filelist::NoEntry) {
        // Read outside the list's lock: the window keeps drawing meanwhile. The entry is found
        // again by its identity.
        metadata::TagRecord record;
        if (metadata::tagsRead()) {
            tags::Id3v1Data id3v1;
            const bool hasId3v1 = tags::Id3v1Reader().readTag(path, id3v1);
            found = metadata::makeTagRecord(hasId3v1 ? &id3v1 : nullptr, media(path), record);
        }
        if (!list.setTagRecord(id, found ? &record : nullptr))
            found = false;
    }
    platform::setExeFolderCurrent();
    return found;
}

std::optional<std::int64_t> modifiedTimeOf(TextView folder, TextView name) {
    std::int64_t seconds = 0;
    if (!platform::modifiedTime(text::toUtf8(filelist::joinPath(folder, name)), seconds))
        return std::nullopt;
    return seconds;
}

bool deleteEntryFile(filelist::FileList& list, int index) {
    const Text path = list.entryOriginalPath(index);
    if (path.empty())
        return false;
    if (platform::deleteFile(text::toUtf8(path))) {
        list.deleteEntry(index);
        return true;
    }
    list.setReport(index, filelist::reports::DeleteFailed, filelist::StateImage::Failed);
    return false;
}

} // namespace morwick::operations

#include "metadata/FileTags.h"

#include "metadata/AudioReader.h"
#include "metadata/MediaKind.h"
#include "metadata/PhotoReader.h"
#include "tags/Id3v1Reader.h"

#include <atomic>

namespace morwick::metadata {

namespace {

std::atomic<bool> s_id3v1Only{false};
std::atomic<bool> s_tagsRead{true};

} // namespace

void setId3v1Only(bool only) {
    s_id3v1Only.store(only, std::memory_order_relaxed);
}

bool id3v1Only() {
    return s_id3v1Only.load(std::memory_order_relaxed);
}

void setTagsRead(bool read) {
    s_tagsRead.store(read, std::memory_order_relaxed);
}

bool tagsRead() {
    return s_tagsRead.load(std::memory_order_relaxed);
}

bool readsMediaOf(std::string_view name) {
    return tagsRead() && !id3v1Only() && mediaKindOf(name) != MediaKind::None;
}

std::shared_ptr<const MediaTags> readMediaTags(const std::string& path) {
    if (!tagsRead() || id3v1Only())
        return nullptr;
    const MediaKind kind = mediaKindOf(path);
    if (kind == MediaKind::None)
        return nullptr;
    auto tags = std::make_shared<MediaTags>();
    const bool found =
        kind == MediaKind::Photo ? readPhotoFile(path, *tags) : readAudioFile(path, kind, *tags);
    if (!found)
        return nullptr;
    return tags;
}

bool readFileTags(const std::string& path, TagRecord& record) {
    if (!tagsRead())
        return false;
    std::shared_ptr<const MediaTags> media = readMediaTags(path);
    tags::Id3v1Data id3v1;
    const bool hasId3v1 = tags::Id3v1Reader().readTag(path, id3v1);
    return makeTagRecord(hasId3v1 ? &id3v1 : nullptr, std::move(media), record);
}

} // namespace morwick::metadata

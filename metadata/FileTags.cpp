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

bool mayHoldMediaTags(std::string_view name, const unsigned char* head, std::size_t headSize,
                      std::string_view tail) {
    if (!readsMediaOf(name))
        return false;
    if (mediaKindOf(name) != MediaKind::Mpeg)
        return true;
    // "ID3" at the start, or "APETAGEX" or an ID3v2 footer "3DI" at the end or before the
    // ID3v1 block.
    if (headSize >= 3 && head[0] == 'I' && head[1] == 'D' && head[2] == '3')
        return true;
    for (const std::size_t before : {std::size_t{0}, std::size_t{128}}) {
        if (tail.size() >= before + 32 && tail.substr(tail.size() - before - 32, 8) == "APETAGEX")
            return true;
        if (tail.size() >= before + 10 && tail.substr(tail.size() - before - 10, 3) == "3DI")
            return true;
    }
    return false;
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

#include "metadata/TagRecord.h"

namespace morwick::metadata {

bool TagRecord::operator==(const TagRecord& other) const {
    if (hasId3v1 != other.hasId3v1 || !(id3v1 == other.id3v1))
        return false;
    if (!media || !other.media)
        return media == other.media;
    return *media == *other.media;
}

bool makeTagRecord(const tags::Id3v1Data* id3v1, std::shared_ptr<const MediaTags> media,
                   TagRecord& record) {
    if (media && media->empty())
        media.reset();
    if (!id3v1 && !media)
        return false;
    record.hasId3v1 = id3v1 != nullptr;
    record.id3v1 = id3v1 ? *id3v1 : tags::Id3v1Data();
    if (!id3v1 && media && media->hasText) {
        record.id3v1.title.assign(media->title);
        record.id3v1.artist.assign(media->artist);
        record.id3v1.album.assign(media->album);
        record.id3v1.comment.assign(media->comment);
        record.id3v1.year.assign(media->year);
        record.id3v1.genre.assign(media->genre);
        std::uint32_t track = 0;
        for (const Char c : media->num) {
            if (c < U'0' || c > U'9' || track > 255)
                break;
            track = track * 10 + (c - U'0');
        }
        record.id3v1.track = track <= 255 ? static_cast<std::uint8_t>(track) : 0;
    }
    record.media = std::move(media);
    return true;
}

} // namespace morwick::metadata

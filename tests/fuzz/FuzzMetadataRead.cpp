// Reading any bytes as an audio file of each kind or as a photo: no crash, no hang, and what
// is found holds together: a record only for a tag, numbers in range, dates that are dates,
// and the parameters take the record's values.

#include "FuzzInput.h"
#include "engine/Params.h"
#include "metadata/AudioReader.h"
#include "metadata/MediaKind.h"
#include "metadata/PhotoReader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

using namespace morwick;
using namespace morwick::metadata;

namespace {

constexpr std::array<MediaKind, 15> Kinds = {
    MediaKind::Mpeg,     MediaKind::Flac,    MediaKind::OggVorbis, MediaKind::OggOpus,
    MediaKind::OggSpeex, MediaKind::OggFlac, MediaKind::Mp4,       MediaKind::Ape,
    MediaKind::WavPack,  MediaKind::Mpc,     MediaKind::TrueAudio, MediaKind::Asf,
    MediaKind::Wav,      MediaKind::Aiff,    MediaKind::Photo};

void checkTags(const MediaTags& tags, bool found) {
    FUZZ_CHECK(found == !tags.empty());
    FUZZ_CHECK(tags.durationSeconds >= -1);
    FUZZ_CHECK(tags.bitrate >= -1);
    FUZZ_CHECK(tags.width >= -1 && tags.height >= -1);
    if (!tags.hasText) {
        FUZZ_CHECK(tags.title.empty() && tags.artist.empty() && tags.num.empty());
    }
    if (tags.taken) {
        FUZZ_CHECK(tags.taken->month >= 1 && tags.taken->month <= 12);
        FUZZ_CHECK(tags.taken->day >= 1 && tags.taken->day <= 31);
        FUZZ_CHECK(tags.taken->hour <= 23 && tags.taken->minute <= 59);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const MediaKind kind = Kinds[data[0] % Kinds.size()];
    auto tags = std::make_shared<MediaTags>();
    const bool found = kind == MediaKind::Photo ? readPhotoBytes(data + 1, size - 1, *tags)
                                                : readAudioBytes(data + 1, size - 1, kind, *tags);
    checkTags(*tags, found);
    if (!found)
        return 0;

    TagRecord record;
    FUZZ_CHECK(makeTagRecord(nullptr, tags, record));
    engine::Params params;
    params.syncKeys(engine::allParameterKeys());
    params.setSlashReplacement(U"-");
    params.setRecordValues(&record, U"n", 0, U"/a/b/", std::nullopt);
    if (tags->hasText) {
        FUZZ_CHECK(params.item(engine::param::Num)->value.find(U'/') == Text::npos);
        FUZZ_CHECK(params.item(engine::param::Title)->value.find(U'/') == Text::npos);
    }
    FUZZ_CHECK(params.item(engine::param::Parent)->value == U"b");
    FUZZ_CHECK((params.item(engine::param::Date)->value.size() == 10) == tags->taken.has_value());
    return 0;
}

#include "metadata/AudioReader.h"

#include "metadata/LibraryQuiet.h"
#include "text/TextTools.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <taglib/aifffile.h>
#include <taglib/apefile.h>
#include <taglib/asffile.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/mp4file.h>
#include <taglib/mpcfile.h>
#include <taglib/mpegfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/speexfile.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>
#include <taglib/trueaudiofile.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>
#include <unistd.h>

namespace morwick::metadata {

namespace {

using TagLib::AudioProperties;

std::unique_ptr<TagLib::File> openAs(TagLib::IOStream* stream, MediaKind kind) {
    constexpr bool props = true;
    constexpr auto style = AudioProperties::Average;
    auto* frames = TagLib::ID3v2::FrameFactory::instance();
    switch (kind) {
    case MediaKind::Mpeg:
        return std::make_unique<TagLib::MPEG::File>(stream, frames, props, style);
    case MediaKind::Flac:
        return std::make_unique<TagLib::FLAC::File>(stream, frames, props, style);
    case MediaKind::OggVorbis:
        return std::make_unique<TagLib::Ogg::Vorbis::File>(stream, props, style);
    case MediaKind::OggOpus:
        return std::make_unique<TagLib::Ogg::Opus::File>(stream, props, style);
    case MediaKind::OggSpeex:
        return std::make_unique<TagLib::Ogg::Speex::File>(stream, props, style);
    case MediaKind::OggFlac:
        return std::make_unique<TagLib::Ogg::FLAC::File>(stream, props, style);
    case MediaKind::Mp4:
        return std::make_unique<TagLib::MP4::File>(stream, props, style);
    case MediaKind::Ape:
        return std::make_unique<TagLib::APE::File>(stream, props, style);
    case MediaKind::WavPack:
        return std::make_unique<TagLib::WavPack::File>(stream, props, style);
    case MediaKind::Mpc:
        return std::make_unique<TagLib::MPC::File>(stream, props, style);
    case MediaKind::TrueAudio:
        return std::make_unique<TagLib::TrueAudio::File>(stream, frames, props, style);
    case MediaKind::Asf:
        return std::make_unique<TagLib::ASF::File>(stream, props, style);
    case MediaKind::Wav:
        return std::make_unique<TagLib::RIFF::WAV::File>(stream, props, style);
    case MediaKind::Aiff:
        return std::make_unique<TagLib::RIFF::AIFF::File>(stream, props, style);
    case MediaKind::None:
    case MediaKind::Photo:
        break;
    }
    return nullptr;
}

// The formats that may carry an ID3v1 block beside their own tag: whether they carry another.
// The others have no ID3v1 at all.
bool hasRicherTag(TagLib::File& file) {
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(&file))
        return mpeg->hasID3v2Tag() || mpeg->hasAPETag();
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(&file))
        return flac->hasXiphComment() || flac->hasID3v2Tag();
    if (auto* ape = dynamic_cast<TagLib::APE::File*>(&file))
        return ape->hasAPETag();
    if (auto* wavPack = dynamic_cast<TagLib::WavPack::File*>(&file))
        return wavPack->hasAPETag();
    if (auto* mpc = dynamic_cast<TagLib::MPC::File*>(&file))
        return mpc->hasAPETag();
    if (auto* trueAudio = dynamic_cast<TagLib::TrueAudio::File*>(&file))
        return trueAudio->hasID3v2Tag();
    return true;
}

Text textOf(const TagLib::String& value) {
    return text::fromUtf8(value.to8Bit(true));
}

Text firstValue(const TagLib::PropertyMap& map, const char* key) {
    const auto found = map.find(key);
    if (found == map.end() || found->second.isEmpty())
        return {};
    return textOf(found->second.front());
}

// "3/12" and " 03" give "3"; a value that does not begin with a number is kept as it is.
Text numberPart(const Text& value) {
    std::size_t i = 0;
    while (i < value.size() && value[i] == U' ')
        ++i;
    std::size_t end = i;
    while (end < value.size() && value[end] >= U'0' && value[end] <= U'9')
        ++end;
    if (end == i)
        return value;
    while (i + 1 < end && value[i] == U'0')
        ++i;
    return value.substr(i, end - i);
}

// A date such as "2003-05-01" gives its year; any other text is kept.
Text yearPart(const Text& value) {
    if (value.size() > 4) {
        bool digits = true;
        for (std::size_t i = 0; i < 4; ++i)
            digits = digits && value[i] >= U'0' && value[i] <= U'9';
        if (digits && (value[4] < U'0' || value[4] > U'9'))
            return value.substr(0, 4);
    }
    return value;
}

void readText(TagLib::File& file, MediaTags& tags) {
    if (!hasRicherTag(file))
        return;
    const TagLib::PropertyMap map = file.properties();
    tags.title = firstValue(map, "TITLE");
    tags.artist = firstValue(map, "ARTIST");
    tags.album = firstValue(map, "ALBUM");
    tags.comment = firstValue(map, "COMMENT");
    tags.year = yearPart(firstValue(map, "DATE"));
    tags.num = numberPart(firstValue(map, "TRACKNUMBER"));
    tags.genre = firstValue(map, "GENRE");
    tags.albumArtist = firstValue(map, "ALBUMARTIST");
    tags.disc = numberPart(firstValue(map, "DISCNUMBER"));
    tags.hasText = !tags.title.empty() || !tags.artist.empty() || !tags.album.empty() ||
                   !tags.comment.empty() || !tags.year.empty() || !tags.num.empty() ||
                   !tags.genre.empty() || !tags.albumArtist.empty() || !tags.disc.empty();
    if (!tags.hasText) {
        tags = MediaTags();
    }
}

bool readStream(TagLib::IOStream* stream, MediaKind kind, MediaTags& tags) {
    quietLibraries();
    tags = MediaTags();
    try {
        const std::unique_ptr<TagLib::File> file = openAs(stream, kind);
        if (!file || !file->isValid())
            return false;
        readText(*file, tags);
        if (!tags.hasText)
            return false;
        if (const AudioProperties* audio = file->audioProperties()) {
            if (audio->lengthInMilliseconds() > 0) {
                tags.durationSeconds = (audio->lengthInMilliseconds() + 500) / 1000;
                if (audio->bitrate() > 0)
                    tags.bitrate = audio->bitrate();
            }
        }
    } catch (...) { // a damaged file is one without a tag
        tags = MediaTags();
        return false;
    }
    return !tags.empty();
}

struct FdCloser {
    int fd;
    ~FdCloser() { close(fd); }
};

bool readAt(int fd, char* buffer, std::size_t count, off_t offset) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got =
            pread(fd, buffer + done, count - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace

bool mpegMayHoldRicherTag(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const FdCloser closer{fd};
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const auto size = static_cast<std::size_t>(st.st_size);
    // An ID3v2 tag at the start; an APE tag, or an ID3v2 tag with its footer, at the end or
    // before an ID3v1 block.
    char head[3];
    if (size >= sizeof head && readAt(fd, head, sizeof head, 0) &&
        std::string_view(head, sizeof head) == "ID3")
        return true;
    constexpr std::size_t Tail = 128 + 32;
    const std::size_t tailSize = size < Tail ? size : Tail;
    char tail[Tail];
    if (!readAt(fd, tail, tailSize, static_cast<off_t>(size - tailSize)))
        return false;
    const std::string_view end(tail, tailSize);
    for (const std::size_t before : {std::size_t{0}, std::size_t{128}}) {
        if (end.size() >= before + 32 && end.substr(end.size() - before - 32, 8) == "APETAGEX")
            return true;
        if (end.size() >= before + 10 && end.substr(end.size() - before - 10, 3) == "3DI")
            return true;
    }
    return false;
}

bool readAudioFile(const std::string& path, MediaKind kind, MediaTags& tags) {
    if (!isAudio(kind))
        return false;
    // Most MP3 files of a large tree carry ID3v1 alone or nothing: told apart in two reads.
    if (kind == MediaKind::Mpeg && !mpegMayHoldRicherTag(path)) {
        tags = MediaTags();
        return false;
    }
    TagLib::FileStream stream(path.c_str(), true);
    if (!stream.isOpen())
        return false;
    return readStream(&stream, kind, tags);
}

bool readAudioBytes(const unsigned char* data, std::size_t size, MediaKind kind, MediaTags& tags) {
    if (!isAudio(kind))
        return false;
    TagLib::ByteVector bytes(reinterpret_cast<const char*>(data), static_cast<unsigned>(size));
    TagLib::ByteVectorStream stream(bytes);
    return readStream(&stream, kind, tags);
}

} // namespace morwick::metadata

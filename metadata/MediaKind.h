#pragma once

// Which reader a file goes to, from its name's extension: the rich readers open only files
// that name a format they know, so that the many other files of a tree cost no open of theirs.

#include <string_view>

namespace morwick::metadata {

enum class MediaKind {
    None,
    Mpeg,
    Flac,
    OggVorbis,
    OggOpus,
    OggSpeex,
    OggFlac,
    Mp4,
    Ape,
    WavPack,
    Mpc,
    TrueAudio,
    Asf,
    Wav,
    Aiff,
    Photo,
};

// The kind of the file named name (a bare name or a path, UTF-8), by its extension in any case.
MediaKind mediaKindOf(std::string_view name);

inline bool isAudio(MediaKind kind) {
    return kind != MediaKind::None && kind != MediaKind::Photo;
}

} // namespace morwick::metadata

#include "metadata/MediaKind.h"

#include <array>
#include <cstddef>
#include <utility>

namespace morwick::metadata {

namespace {

constexpr std::array<std::pair<std::string_view, MediaKind>, 37> Extensions = {{
    {"mp3", MediaKind::Mpeg},      {"mp2", MediaKind::Mpeg},      {"mpga", MediaKind::Mpeg},
    {"flac", MediaKind::Flac},     {"ogg", MediaKind::OggVorbis}, {"oga", MediaKind::OggVorbis},
    {"opus", MediaKind::OggOpus},  {"spx", MediaKind::OggSpeex},  {"m4a", MediaKind::Mp4},
    {"m4b", MediaKind::Mp4},       {"m4p", MediaKind::Mp4},       {"m4r", MediaKind::Mp4},
    {"m4v", MediaKind::Mp4},       {"mp4", MediaKind::Mp4},       {"3g2", MediaKind::Mp4},
    {"ape", MediaKind::Ape},       {"wv", MediaKind::WavPack},    {"mpc", MediaKind::Mpc},
    {"tta", MediaKind::TrueAudio}, {"wma", MediaKind::Asf},       {"asf", MediaKind::Asf},
    {"wav", MediaKind::Wav},       {"aif", MediaKind::Aiff},      {"aiff", MediaKind::Aiff},
    {"aifc", MediaKind::Aiff},     {"jpg", MediaKind::Photo},     {"jpeg", MediaKind::Photo},
    {"jpe", MediaKind::Photo},     {"tif", MediaKind::Photo},     {"tiff", MediaKind::Photo},
    {"png", MediaKind::Photo},     {"webp", MediaKind::Photo},    {"dng", MediaKind::Photo},
    {"cr2", MediaKind::Photo},     {"nef", MediaKind::Photo},     {"arw", MediaKind::Photo},
    {"orf", MediaKind::Photo},
}};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameExtension(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != b[i])
            return false;
    }
    return true;
}

} // namespace

MediaKind mediaKindOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return MediaKind::None;
    const std::string_view extension = name.substr(dot + 1);
    if (extension.size() > 4)
        return MediaKind::None;
    for (const auto& [known, kind] : Extensions) {
        if (sameExtension(extension, known))
            return kind;
    }
    return MediaKind::None;
}

} // namespace morwick::metadata

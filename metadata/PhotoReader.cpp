#include "metadata/PhotoReader.h"

#include "metadata/LibraryQuiet.h"
#include "text/TextTools.h"

#include <array>
#include <exiv2/exiv2.hpp>
#include <exiv2/webpimage.hpp>

namespace morwick::metadata {

namespace {

std::string exifText(const Exiv2::ExifData& exif, const char* key) {
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end())
        return {};
    return found->toString();
}

// Camera models come padded with spaces and zeros.
Text trimmed(const std::string& value) {
    std::size_t end = value.size();
    while (end > 0 && (value[end - 1] == ' ' || value[end - 1] == '\0'))
        --end;
    std::size_t begin = 0;
    while (begin < end && value[begin] == ' ')
        ++begin;
    return text::fromUtf8(value.substr(begin, end - begin));
}

int dimension(const Exiv2::ExifData& exif, const char* key) {
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end() || found->count() == 0)
        return -1;
    const long value = found->toLong();
    return value > 0 && value < (1L << 30) ? static_cast<int>(value) : -1;
}

bool readImage(Exiv2::Image& image, MediaTags& tags) {
    image.readMetadata();
    const Exiv2::ExifData& exif = image.exifData();
    tags.hasExif = !exif.empty();
    if (!tags.hasExif)
        return false;
    tags.taken = parseExifTime(exifText(exif, "Exif.Photo.DateTimeOriginal"));
    if (!tags.taken)
        tags.taken = parseExifTime(exifText(exif, "Exif.Photo.DateTimeDigitized"));
    tags.camera = trimmed(exifText(exif, "Exif.Image.Model"));
    const int width = image.pixelWidth();
    const int height = image.pixelHeight();
    tags.width = width > 0 ? width : dimension(exif, "Exif.Photo.PixelXDimension");
    tags.height = height > 0 ? height : dimension(exif, "Exif.Photo.PixelYDimension");
    return !tags.empty();
}

// The kinds of file a photo's name stands for. Exiv2 goes by the content alone, and its video
// readers can take a minute and gigabytes over a damaged file of a few hundred bytes: a video
// under a photo's name is left unread.
bool isPhotoType(int type) {
    namespace T = Exiv2::ImageType;
    for (const int photo : {T::jpeg, T::exv, T::tiff, T::png, T::webp, T::cr2, T::crw, T::mrw,
                            T::orf, T::raf, T::rw2})
        if (type == photo)
            return true;
    return false;
}

template <typename Open> bool readWith(const Open& open, MediaTags& tags) {
    quietLibraries();
    tags = MediaTags();
    try {
        // Opening only tells the kind; the file is read by readMetadata.
        const Exiv2::Image::AutoPtr image = open();
        if (image.get() && isPhotoType(image->imageType()) && readImage(*image, tags))
            return true;
    } catch (...) { // Exiv2 throws on damaged files: a file without a tag
    }
    tags = MediaTags();
    return false;
}

} // namespace

std::optional<LocalTime> parseExifTime(const std::string& value) {
    if (value.size() < 19)
        return std::nullopt;
    // Digits at every place but the separators'.
    static constexpr std::array<std::size_t, 6> Starts = {0, 5, 8, 11, 14, 17};
    static constexpr std::array<std::size_t, 6> Widths = {4, 2, 2, 2, 2, 2};
    std::array<int, 6> parts{};
    for (std::size_t i = 0; i < Starts.size(); ++i) {
        int number = 0;
        for (std::size_t k = 0; k < Widths[i]; ++k) {
            const char c = value[Starts[i] + k];
            if (c < '0' || c > '9')
                return std::nullopt;
            number = number * 10 + (c - '0');
        }
        parts[i] = number;
    }
    if (value[4] != ':' || value[7] != ':' || value[10] != ' ' || value[13] != ':' ||
        value[16] != ':')
        return std::nullopt;
    const LocalTime time{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
    if (time.year == 0 || time.month < 1 || time.month > 12 || time.day < 1 || time.day > 31 ||
        time.hour > 23 || time.minute > 59 || time.second > 60)
        return std::nullopt;
    return time;
}

bool readPhotoFile(const std::string& path, MediaTags& tags) {
    return readWith([&path] { return Exiv2::ImageFactory::open(path, false); }, tags);
}

bool readPhotoBytes(const unsigned char* data, std::size_t size, MediaTags& tags) {
    return readWith([&] { return Exiv2::ImageFactory::open(data, static_cast<long>(size)); }, tags);
}

} // namespace morwick::metadata

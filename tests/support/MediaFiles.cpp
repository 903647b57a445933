#include "support/MediaFiles.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <exiv2/exiv2.hpp>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

namespace testing_support {

namespace {

TagLib::PropertyMap propertiesOf(const AudioTags& tags) {
    TagLib::PropertyMap map;
    const auto put = [&map](const char* key, const std::string& value) {
        if (!value.empty())
            map[key] = TagLib::StringList(TagLib::String(value, TagLib::String::UTF8));
    };
    put("TITLE", tags.title);
    put("ARTIST", tags.artist);
    put("ALBUM", tags.album);
    put("COMMENT", tags.comment);
    put("DATE", tags.date);
    put("TRACKNUMBER", tags.track);
    put("GENRE", tags.genre);
    put("ALBUMARTIST", tags.albumArtist);
    put("DISCNUMBER", tags.disc);
    return map;
}

void putBig(std::string& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void putLittle(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t oggCrc(const std::string& page) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (const char c : page)
        crc = (crc << 8) ^ table[((crc >> 24) ^ static_cast<unsigned char>(c)) & 0xFF];
    return crc;
}

// One page holding whole packets (each under 255 bytes, so one lacing value each).
std::string oggPage(int type, std::uint64_t granule, int sequence,
                    const std::initializer_list<std::string>& packets) {
    std::string page = "OggS";
    page.push_back(0);
    page.push_back(static_cast<char>(type));
    putLittle(page, granule, 8);
    putLittle(page, 0x4D6F7277, 4); // serial
    putLittle(page, static_cast<std::uint64_t>(sequence), 4);
    putLittle(page, 0, 4); // the checksum, filled in below
    page.push_back(static_cast<char>(packets.size()));
    for (const std::string& packet : packets)
        page.push_back(static_cast<char>(packet.size()));
    for (const std::string& packet : packets)
        page += packet;
    const std::uint32_t crc = oggCrc(page);
    for (int i = 0; i < 4; ++i)
        page[22 + static_cast<std::size_t>(i)] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    return page;
}

std::string box(const std::string& type, const std::string& content) {
    std::string out;
    putBig(out, 8 + content.size(), 4);
    return out + type + content;
}

} // namespace

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string id3v1Block(const std::string& title, const std::string& artist, int track) {
    std::string block(128, '\0');
    block.replace(0, 3, "TAG");
    block.replace(3, std::min<std::size_t>(title.size(), 30), title.substr(0, 30));
    block.replace(33, std::min<std::size_t>(artist.size(), 30), artist.substr(0, 30));
    block[126] = static_cast<char>(track);
    block[127] = static_cast<char>(17); // Rock
    return block;
}

void writeMp3(const std::string& path, const AudioTags& tags, Id3v2Version version, double seconds,
              const std::string& id3v1) {
    // 128 kbit/s at 44.1 kHz: 417 bytes a frame, 1152 samples.
    const auto frames = std::lround(seconds * 44100 / 1152);
    std::string frame(417, '\0');
    frame[0] = static_cast<char>(0xFF);
    frame[1] = static_cast<char>(0xFB);
    frame[2] = static_cast<char>(0x90);
    frame[3] = static_cast<char>(0x64);
    std::string bytes;
    for (long i = 0; i < frames; ++i)
        bytes += frame;
    writeBytes(path, bytes + id3v1);
    if (version == Id3v2Version::None)
        return;
    TagLib::MPEG::File file(path.c_str(), false);
    file.ID3v2Tag(true)->setProperties(propertiesOf(tags));
    if (!file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone,
                   version == Id3v2Version::V3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4,
                   TagLib::File::DoNotDuplicate))
        throw std::runtime_error("cannot tag " + path);
}

void writeFlac(const std::string& path, const AudioTags& tags, int seconds) {
    std::string bytes = "fLaC";
    bytes.push_back(static_cast<char>(0x80)); // the last block, STREAMINFO
    putBig(bytes, 34, 3);
    putBig(bytes, 4096, 2);
    putBig(bytes, 4096, 2);
    putBig(bytes, 0, 3);
    putBig(bytes, 0, 3);
    // 20 bits rate, 3 bits channels - 1, 5 bits bits - 1, 36 bits samples.
    const std::uint64_t samples = 44100ull * static_cast<std::uint64_t>(seconds);
    putBig(bytes, (44100ull << 44) | (1ull << 41) | (15ull << 36) | samples, 8);
    bytes.append(16, '\0'); // MD5
    bytes += std::string("\xFF\xF8", 2) + std::string(2000, '\0');
    writeBytes(path, bytes);
    if (propertiesOf(tags).isEmpty())
        return;
    {
        // A first save makes the comment block: saving a new one copies the numbers from the
        // other tags, which drops a track such as "side A".
        TagLib::FLAC::File file(path.c_str(), false);
        file.xiphComment(true)->setTitle("-");
        if (!file.save())
            throw std::runtime_error("cannot tag " + path);
    }
    TagLib::FLAC::File file(path.c_str(), false);
    TagLib::Ogg::XiphComment* comment = file.xiphComment(true);
    comment->removeFields("TITLE");
    for (const auto& [key, values] : propertiesOf(tags))
        comment->addField(key, values.front(), true);
    if (!file.save())
        throw std::runtime_error("cannot tag " + path);
}

void writeOggVorbis(const std::string& path, const AudioTags& tags, int seconds) {
    std::string identification = "\x01vorbis";
    putLittle(identification, 0, 4);
    identification.push_back(2);
    putLittle(identification, 44100, 4);
    putLittle(identification, 0, 4);
    putLittle(identification, 128000, 4);
    putLittle(identification, 0, 4);
    identification.push_back(static_cast<char>(0xB8));
    identification.push_back(1);
    std::string comment = "\x03vorbis";
    putLittle(comment, 4, 4);
    comment += "test";
    putLittle(comment, 0, 4);
    comment.push_back(1);
    const std::string setup = std::string("\x05vorbis", 7) + std::string(20, '\0');
    const std::string audio(200, '\0');
    const std::string bytes =
        oggPage(2, 0, 0, {identification}) + oggPage(0, 0, 1, {comment, setup}) +
        oggPage(4, 44100ull * static_cast<std::uint64_t>(seconds), 2, {audio});
    writeBytes(path, bytes);
    if (propertiesOf(tags).isEmpty())
        return;
    TagLib::Ogg::Vorbis::File file(path.c_str(), false);
    file.tag()->setProperties(propertiesOf(tags));
    if (!file.save())
        throw std::runtime_error("cannot tag " + path);
}

void writeM4a(const std::string& path, const AudioTags& tags) {
    std::string ftyp = "M4A ";
    putBig(ftyp, 0, 4);
    ftyp += "M4A mp42isom";
    std::string mvhd;
    putBig(mvhd, 0, 4);    // version, flags
    putBig(mvhd, 0, 4);    // created
    putBig(mvhd, 0, 4);    // modified
    putBig(mvhd, 1000, 4); // time scale
    putBig(mvhd, 5000, 4); // duration
    putBig(mvhd, 0x00010000, 4);
    putBig(mvhd, 0x0100, 2);
    mvhd.append(10, '\0');
    const std::array<std::uint32_t, 9> matrix = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000};
    for (const std::uint32_t m : matrix)
        putBig(mvhd, m, 4);
    mvhd.append(24, '\0');
    putBig(mvhd, 2, 4);
    writeBytes(path, box("ftyp", ftyp) + box("moov", box("mvhd", mvhd)) +
                         box("mdat", std::string(64, '\0')));
    if (propertiesOf(tags).isEmpty())
        return;
    TagLib::MP4::File file(path.c_str(), false);
    file.tag()->setProperties(propertiesOf(tags));
    if (!file.save())
        throw std::runtime_error("cannot tag " + path);
}

namespace {

void writeExif(const std::string& path, const std::string& taken, const std::string& model) {
    auto image = Exiv2::ImageFactory::open(path);
    image->readMetadata();
    Exiv2::ExifData exif = image->exifData();
    if (!taken.empty())
        exif["Exif.Photo.DateTimeOriginal"] = taken;
    if (!model.empty())
        exif["Exif.Image.Model"] = model;
    image->setExifData(exif);
    image->writeMetadata();
}

} // namespace

void writeExifPhoto(const std::string& path, const std::string& taken, const std::string& model) {
    if (path.ends_with(".png")) {
        Exiv2::ImageFactory::create(Exiv2::ImageType::png, path);
    } else {
        // Little-endian, one IFD with the image width alone.
        std::string bytes("II*\0\x08\0\0\0\x01\0", 10);
        bytes += std::string("\x00\x01\x03\x00\x01\x00\x00\x00\x01\x00\x00\x00", 12);
        bytes += std::string(4, '\0');
        writeBytes(path, bytes);
    }
    writeExif(path, taken, model);
}

void writeJpeg(const std::string& path, int width, int height, const std::string& taken,
               const std::string& model) {
    std::string bytes = "\xFF\xD8";
    // SOF0: 8 bits, height, width, three components.
    bytes += "\xFF\xC0";
    putBig(bytes, 17, 2);
    bytes.push_back(8);
    putBig(bytes, static_cast<std::uint64_t>(height), 2);
    putBig(bytes, static_cast<std::uint64_t>(width), 2);
    bytes.push_back(3);
    for (int c = 1; c <= 3; ++c) {
        bytes.push_back(static_cast<char>(c));
        bytes.push_back(0x11);
        bytes.push_back(0);
    }
    bytes += "\xFF\xDA";
    putBig(bytes, 12, 2);
    bytes.push_back(3);
    for (int c = 1; c <= 3; ++c) {
        bytes.push_back(static_cast<char>(c));
        bytes.push_back(0);
    }
    bytes.push_back(0);
    bytes.push_back(63);
    bytes.push_back(0);
    bytes += std::string(32, '\0');
    bytes += "\xFF\xD9";
    writeBytes(path, bytes);
    if (!taken.empty() || !model.empty())
        writeExif(path, taken, model);
}

} // namespace testing_support

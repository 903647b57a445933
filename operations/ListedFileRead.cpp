#include "operations/ListedFileRead.h"

#include "metadata/FileTags.h"
#include "platform/FileSystem.h"
#include "tags/Id3v1Reader.h"
#include "text/TextTools.h"

#include <memory>
#include <string_view>

namespace morwick::operations {

namespace {

// A media file in one open: its size, its last 160 bytes (the ID3v1 block, an MPEG file's tag
// marks) and its first 3; the richer readers open it again only when those show it may hold
// more.
bool readMediaFile(const platform::ListedFolder& listing, std::size_t i,
                   const std::string& folderBytes, std::uint64_t& size, bool& hasId3v1,
                   tags::Id3v1Data& id3v1, std::shared_ptr<const metadata::MediaTags>& media) {
    constexpr std::size_t TailRoom = 160;
    unsigned char tail[TailRoom];
    unsigned char first[3];
    platform::FileHead head{first, sizeof first};
    platform::ReadTailResult result;
    if (!listing.readFile(i, tail, TailRoom, size, result, &head))
        return false;
    std::size_t tailSize = TailRoom;
    if (result == platform::ReadTailResult::TooShort && size > tags::Id3v1Reader::tagSize) {
        // Between the block's size and the room: read again for the block alone.
        if (!listing.readFile(i, tail, tags::Id3v1Reader::tagSize, size, result))
            return false;
        tailSize = tags::Id3v1Reader::tagSize;
    }
    const bool tailRead = result == platform::ReadTailResult::Ok;
    if (tailRead)
        hasId3v1 =
            tags::Id3v1Reader::decodeTail(tail + tailSize - tags::Id3v1Reader::tagSize, id3v1);
    const std::string_view name = listing.name(i);
    const std::string_view end(reinterpret_cast<const char*>(tail), tailRead ? tailSize : 0);
    if (metadata::mayHoldMediaTags(name, first, head.read ? sizeof first : 0, end))
        media = metadata::readMediaTags(folderBytes + std::string(name));
    return true;
}

} // namespace

Text listedNameText(std::string_view bytes) {
    // Plain ASCII, by far the most common, is widened at once.
    Text text(bytes.size(), Char());
    Char* out = text.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    unsigned char high = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        high |= in[i];
        out[i] = in[i];
    }
    if (high >= 0x80)
        return text::fromUtf8(bytes);
    return text;
}

void readListedFile(const platform::ListedFolder& listing, std::size_t i,
                    const std::string& folderBytes, ListedFileRead& out) {
    out.name = listedNameText(listing.name(i));
    tags::Id3v1Data id3v1;
    bool hasId3v1 = false;
    std::shared_ptr<const metadata::MediaTags> media;
    if (metadata::readsMediaOf(listing.name(i))) {
        out.found = readMediaFile(listing, i, folderBytes, out.size, hasId3v1, id3v1, media);
    } else {
        // Without tags the size alone is wanted: a stat, no open.
        const std::size_t tailSize = metadata::tagsRead() ? tags::Id3v1Reader::tagSize : 0;
        unsigned char block[tags::Id3v1Reader::tagSize];
        platform::ReadTailResult tail;
        out.found = listing.readFile(i, block, tailSize, out.size, tail);
        hasId3v1 = out.found && tailSize > 0 && tail == platform::ReadTailResult::Ok &&
                   tags::Id3v1Reader::decodeTail(block, id3v1);
    }
    out.hasRecord =
        out.found && (hasId3v1 || media) &&
        metadata::makeTagRecord(hasId3v1 ? &id3v1 : nullptr, std::move(media), out.record);
}

} // namespace morwick::operations

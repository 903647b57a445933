#include "filelist/UndoSteps.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace morwick::filelist {

void UndoStep::clear() {
    m_snapshots.clear();
}

bool UndoStep::snapshot(int index) {
    std::optional<FileEntry> entry = m_list.entry(index);
    if (!entry)
        return false;
    entry->selected = false;
    m_snapshots.push_back({index, std::move(*entry)});
    return true;
}

void UndoStep::reserve(std::size_t count) {
    m_snapshots.reserve(m_snapshots.size() + count);
}

namespace {

// Blocks grow from small, for the one-entry steps of the name editor, to large, for steps over
// a whole list.
constexpr std::size_t FirstPackBlock = std::size_t{4} << 10;
constexpr std::size_t LargestPackBlock = std::size_t{8} << 20;
// A character takes at most five bytes, a length at most ten.
constexpr std::size_t MaxCharBytes = 5;
constexpr std::size_t MaxLengthBytes = 10;
// An errno fits the record; a row beside a report (ReportDetail.h) may not, and is packed after
// the texts, the record holding this mark.
constexpr std::int16_t PackedError = std::numeric_limits<std::int16_t>::min();

bool fitsRecord(std::int32_t error) {
    return error > PackedError && error <= std::numeric_limits<std::int16_t>::max();
}

std::uint8_t* packNumber(std::uint64_t value, std::uint8_t* out) {
    while (value >= 0x80) {
        *out++ = static_cast<std::uint8_t>(value | 0x80);
        value >>= 7;
    }
    *out++ = static_cast<std::uint8_t>(value);
    return out;
}

const std::uint8_t* unpackNumber(const std::uint8_t* in, std::uint64_t& value) {
    value = 0;
    int shift = 0;
    std::uint8_t byte = 0;
    do {
        byte = *in++;
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        shift += 7;
    } while (byte & 0x80);
    return in;
}

std::size_t packedRoom(TextView text) {
    return MaxLengthBytes + text.size() * MaxCharBytes;
}

std::uint8_t* packText(TextView text, std::uint8_t* out) {
    out = packNumber(text.size(), out);
    for (const Char c : text) {
        if (c < 0x80)
            *out++ = static_cast<std::uint8_t>(c);
        else
            out = packNumber(c, out);
    }
    return out;
}

const std::uint8_t* unpackText(const std::uint8_t* in, Text& text) {
    std::uint64_t length = 0;
    in = unpackNumber(in, length);
    text.clear();
    text.reserve(static_cast<std::size_t>(length));
    for (std::uint64_t i = 0; i < length; ++i) {
        if (*in < 0x80) {
            text.push_back(*in++);
        } else {
            std::uint64_t c = 0;
            in = unpackNumber(in, c);
            text.push_back(static_cast<Char>(c));
        }
    }
    return in;
}

} // namespace

std::uint8_t* ChangesStep::room(std::size_t size) {
    if (m_blocks.empty() || m_blockSize - m_blockUsed < size) {
        m_blockSize = std::max(std::clamp(m_blockSize * 2, FirstPackBlock, LargestPackBlock), size);
        m_blocks.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(m_blockSize));
        m_blockUsed = 0;
    }
    return m_blocks.back().get() + m_blockUsed;
}

void ChangesStep::record(int index) {
    Record record;
    // Packed under the list's lock, straight from the entry: no copy of it is made.
    const bool found = m_list.readEntry(index, [&](const EntryView& e) {
        const std::size_t bytes = packedRoom(e.name) + packedRoom(e.originalName) +
                                  packedRoom(e.report) + sizeof(tags::Id3v1Data) +
                                  2 * MaxLengthBytes;
        std::uint8_t* const start = room(bytes);
        std::uint8_t* out = packText(e.name, start);
        out = packText(e.originalName, out);
        out = packText(e.report, out);
        if (const metadata::TagRecord* tag = e.tagRecord.record()) {
            std::memcpy(out, &tag->id3v1, sizeof(tags::Id3v1Data));
            out += sizeof(tags::Id3v1Data);
            // Twice the place of the richer part plus one (0: none), plus one with ID3v1.
            std::uint64_t media = 0;
            if (tag->media) {
                m_media.push_back(tag->media);
                media = m_media.size();
            }
            out = packNumber(media * 2 + (tag->hasId3v1 ? 1 : 0), out);
        }
        if (!fitsRecord(e.error))
            out = packNumber(static_cast<std::uint32_t>(e.error), out);
        commit(static_cast<std::size_t>(out - start));
        record.id = e.id;
        record.size = e.size;
        record.folder = e.folder;
        record.packed = start;
        record.stateImage = e.stateImage;
        record.hasTag = static_cast<bool>(e.tagRecord);
        record.error = fitsRecord(e.error) ? static_cast<std::int16_t>(e.error) : PackedError;
    });
    if (!found)
        return;
    record.index = index;
    m_records.push_back(std::move(record));
    m_unpacked.clear();
}

void ChangesStep::unpack(const Record& record, FileEntry& entry) const {
    entry.id = record.id;
    const std::uint8_t* in = unpackText(record.packed, entry.name);
    in = unpackText(in, entry.originalName);
    in = unpackText(in, m_reportText);
    if (m_lastReport != m_reportText)
        m_lastReport = TextView(m_reportText);
    entry.report = m_lastReport;
    if (record.hasTag) {
        metadata::TagRecord tag;
        std::memcpy(&tag.id3v1, in, sizeof(tags::Id3v1Data));
        in += sizeof(tags::Id3v1Data);
        std::uint64_t media = 0;
        in = unpackNumber(in, media);
        tag.hasId3v1 = (media & 1) != 0;
        if (media / 2 > 0)
            tag.media = m_media[static_cast<std::size_t>(media / 2 - 1)];
        entry.tagRecord.assign(tag);
    } else {
        entry.tagRecord.reset();
    }
    entry.folder = record.folder;
    entry.size = record.size;
    entry.stateImage = record.stateImage;
    entry.error = record.error;
    if (record.error == PackedError) {
        std::uint64_t packed = 0;
        unpackNumber(in, packed);
        entry.error = static_cast<std::int32_t>(static_cast<std::uint32_t>(packed));
    }
    entry.selected = false;
}

void ChangesStep::revert() {
    FileList::UpdateScope scope(m_list);
    FileEntry entry; // one for all, so that its texts keep their room
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
        unpack(*it, entry);
        m_list.restore(entry);
    }
}

void ChangesStep::reserve(std::size_t count) {
    m_records.reserve(m_records.size() + count);
}

void ChangesStep::clear() {
    m_records.clear();
    m_records.shrink_to_fit();
    m_blocks.clear();
    m_media.clear();
    m_blockSize = m_blockUsed = 0;
    m_unpacked.clear();
    UndoStep::clear();
}

const std::vector<ListData>& ChangesStep::recorded() const {
    if (m_unpacked.size() != m_records.size()) {
        m_unpacked.clear();
        m_unpacked.reserve(m_records.size());
        for (const Record& record : m_records) {
            ListData data;
            data.index = record.index;
            unpack(record, data.data);
            m_unpacked.push_back(std::move(data));
        }
    }
    return m_unpacked;
}

void AddStep::record(int) {
    snapshot(m_list.count() - 1);
}

void AddStep::revert() {
    std::vector<EntryId> ids;
    ids.reserve(m_snapshots.size());
    for (auto it = m_snapshots.rbegin(); it != m_snapshots.rend(); ++it)
        ids.push_back(it->data.id);
    m_list.removeEntries(ids);
}

void RemoveStep::record(int index) {
    snapshot(index);
}

void RemoveStep::revert() {
    std::vector<const ListData*> order;
    order.reserve(m_snapshots.size());
    for (const ListData& snapshot : m_snapshots)
        order.push_back(&snapshot);
    std::stable_sort(order.begin(), order.end(),
                     [](const ListData* a, const ListData* b) { return a->index < b->index; });
    std::vector<std::pair<int, FileEntry>> entries;
    entries.reserve(order.size());
    for (const ListData* snapshot : order)
        entries.emplace_back(snapshot->index, snapshot->data);
    FileList::UpdateScope scope(m_list);
    m_list.clearSelection();
    m_list.reinsert(std::move(entries));
}

std::unique_ptr<UndoStep> makeUndoStep(UndoKind kind, FileList& list) {
    switch (kind) {
    case UndoKind::ListChanges:
        break;
    case UndoKind::ListAdd:
        return std::make_unique<AddStep>(list);
    case UndoKind::ListRemove:
        return std::make_unique<RemoveStep>(list);
    }
    return std::make_unique<ChangesStep>(list);
}

} // namespace morwick::filelist

#include "journal/BatchParse.h"

#include "journal/InParts.h"
#include "platform/MemoryPages.h"

#include <algorithm>
#include <vector>

namespace morwick::journal {

namespace {

constexpr std::size_t NotTaken = static_cast<std::size_t>(-1);

// Where a part's record went: its type and its place among the part's records of that kind.
struct Item {
    RecordType type = RecordType::Format;
    std::size_t slot = 0;
    std::size_t at = NotTaken; // its place in the batch's plan or outcomes, set by place()
};

struct Part {
    std::vector<Item> items;
    std::vector<PlanEntry> entries;
    std::vector<Outcome> outcomes;
    std::vector<Record> others; // the header's records, planned and end: a few per batch
};

bool isOutcome(RecordType type) {
    return type == RecordType::Renamed || type == RecordType::Failed ||
           type == RecordType::Temporary || type == RecordType::MovedBack;
}

Outcome outcomeOf(Record& record) {
    Outcome outcome;
    outcome.index = static_cast<std::size_t>(record.index);
    switch (record.type) {
    case RecordType::Failed:
        outcome.type = Outcome::Type::Failed;
        outcome.error = static_cast<int>(record.number);
        break;
    case RecordType::Temporary:
        outcome.type = Outcome::Type::Temporary;
        outcome.name = std::move(record.text);
        break;
    case RecordType::MovedBack:
        outcome.type = Outcome::Type::MovedBack;
        break;
    default:
        outcome.type = Outcome::Type::Renamed;
        break;
    }
    return outcome;
}

// Each whole line of the part; a line without its line feed is not in any part.
void decodePart(std::string_view lines, Part& part) {
    const std::size_t expected = lines.size() / 64 + 1;
    part.items.reserve(expected);
    Record record;
    std::size_t start = 0;
    for (std::size_t end; (end = lines.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        if (!decodeRecord(lines.substr(start, end - start), record))
            continue;
        if (record.type == RecordType::Entry) {
            part.items.push_back({record.type, part.entries.size()});
            part.entries.push_back(std::move(record.entry));
        } else if (isOutcome(record.type)) {
            part.items.push_back({record.type, part.outcomes.size()});
            part.outcomes.push_back(outcomeOf(record));
        } else {
            part.items.push_back({record.type, part.others.size()});
            part.others.push_back(record);
        }
    }
}

// The line starts that cut [first, last) into about equal parts.
std::vector<std::size_t> cuts(std::string_view bytes, std::size_t first, std::size_t last,
                              std::size_t parts) {
    std::vector<std::size_t> at{first};
    const std::size_t length = last - first;
    for (std::size_t k = 1; k < parts; ++k) {
        const std::size_t near = std::max(at.back(), first + length / parts * k);
        const std::size_t feed = bytes.find('\n', near);
        const std::size_t cut = feed == std::string_view::npos || feed >= last ? last : feed + 1;
        if (cut > at.back() && cut < last)
            at.push_back(cut);
    }
    at.push_back(last);
    return at;
}

// The records in the order of their lines, as a single reader takes them: the header's records
// are taken here, and each entry and outcome is given its place in the batch (at) or none. Only
// the places need one pass from the first line to the last; the moves into them do not.
void place(Batch& batch, std::vector<Part>& parts, std::size_t& planned, std::size_t& outcomes) {
    for (Part& part : parts)
        for (Item& item : part.items) {
            if (item.type == RecordType::Entry) {
                if (!batch.planComplete)
                    item.at = planned++;
                continue;
            }
            if (isOutcome(item.type)) {
                if (batch.planComplete && part.outcomes[item.slot].index < planned)
                    item.at = outcomes++;
                continue;
            }
            Record& record = part.others[item.slot];
            switch (record.type) {
            case RecordType::Batch:
                batch.header.id = std::move(record.text);
                break;
            case RecordType::Time:
                batch.header.time = record.number;
                break;
            case RecordType::Program:
                batch.header.program = std::move(record.text);
                break;
            case RecordType::Kind:
                batch.header.kind = record.kind;
                break;
            case RecordType::Undoes:
                batch.header.undoes = std::move(record.text);
                break;
            case RecordType::Planned:
                batch.planComplete = record.number == static_cast<std::int64_t>(planned);
                break;
            case RecordType::End:
                batch.ended = batch.planComplete;
                break;
            default:
                break;
            }
        }
}

// The part's placed entries and outcomes moved to their places.
void take(Batch& batch, Part& part) {
    for (const Item& item : part.items) {
        if (item.at == NotTaken)
            continue;
        if (item.type == RecordType::Entry)
            batch.plan[item.at] = std::move(part.entries[item.slot]);
        else
            batch.outcomes[item.at] = std::move(part.outcomes[item.slot]);
    }
}

// count elements in items, their fresh room faulted in a part per thread first: on one thread
// the faults took most of the time of filling it.
template <class Element>
void makeRoom(std::vector<Element>& items, std::size_t count, std::size_t parts) {
    items.reserve(count);
    const std::size_t bytes = count * sizeof(Element);
    auto* room = reinterpret_cast<unsigned char*>(items.data());
    inParts(parts, [&](std::size_t part) {
        const std::size_t first = bytes / parts * part;
        const std::size_t last = part + 1 == parts ? bytes : bytes / parts * (part + 1);
        platform::populateForWrite(room + first, last - first);
    });
    items.resize(count);
}

} // namespace

std::size_t partsForBytes(std::size_t bytes) {
    // An entry's line is about a hundred bytes.
    return partsFor(bytes / 100);
}

std::optional<Batch> parseBatch(std::string_view bytes, std::size_t parts) {
    const std::size_t firstEnd = bytes.find('\n');
    if (firstEnd == std::string_view::npos)
        return std::nullopt;
    const std::optional<Record> format = decodeRecord(bytes.substr(0, firstEnd));
    if (!format || format->type != RecordType::Format || format->number != FormatVersion)
        return std::nullopt;
    // The lines after the first, up to the last line feed: a line cut short is not read.
    const std::size_t first = firstEnd + 1;
    const std::size_t last = bytes.rfind('\n') + 1;
    const std::vector<std::size_t> at = cuts(bytes, first, last, std::max<std::size_t>(parts, 1));
    std::vector<Part> decoded(at.size() - 1);
    inParts(decoded.size(), [&](std::size_t part) {
        // Filled on the thread's own part: the parts' vectors share cache lines.
        Part mine;
        decodePart(bytes.substr(at[part], at[part + 1] - at[part]), mine);
        decoded[part] = std::move(mine);
    });
    Batch batch;
    std::size_t planned = 0;
    std::size_t outcomes = 0;
    place(batch, decoded, planned, outcomes);
    makeRoom(batch.plan, planned, decoded.size());
    makeRoom(batch.outcomes, outcomes, decoded.size());
    inParts(decoded.size(), [&](std::size_t part) { take(batch, decoded[part]); });
    return batch;
}

} // namespace morwick::journal

#include "journal/BatchParse.h"

#include "journal/InParts.h"

#include <algorithm>
#include <vector>

namespace morwick::journal {

namespace {

// Where a part's record went: its type and its place among the part's records of that kind.
struct Item {
    RecordType type = RecordType::Format;
    std::size_t slot = 0;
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

// The records in the order of their lines, as a single reader takes them.
void take(Batch& batch, Part& part) {
    for (const Item& item : part.items) {
        if (item.type == RecordType::Entry) {
            if (!batch.planComplete)
                batch.plan.push_back(std::move(part.entries[item.slot]));
            continue;
        }
        if (isOutcome(item.type)) {
            Outcome& outcome = part.outcomes[item.slot];
            if (batch.planComplete && outcome.index < batch.plan.size())
                batch.outcomes.push_back(std::move(outcome));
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
            batch.planComplete = record.number == static_cast<std::int64_t>(batch.plan.size());
            break;
        case RecordType::End:
            batch.ended = batch.planComplete;
            break;
        default:
            break;
        }
    }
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
    std::size_t entries = 0;
    std::size_t outcomes = 0;
    for (const Part& part : decoded) {
        entries += part.entries.size();
        outcomes += part.outcomes.size();
    }
    batch.plan.reserve(entries);
    batch.outcomes.reserve(outcomes);
    for (Part& part : decoded)
        take(batch, part);
    return batch;
}

} // namespace morwick::journal

#include "journal/JournalFormat.h"

#include "text/PlainEscapes.h"

#include <array>
#include <charconv>

namespace morwick::journal {

namespace {

constexpr std::array<std::string_view, 13> TypeNames = {
    "morwick-journal", "batch",   "time",   "program",   "kind", "undoes", "entry",
    "planned",         "renamed", "failed", "temporary", "back", "end"};

constexpr std::array<std::string_view, 3> KindNames = {"apply", "resolved", "undo"};

template <class Number> void appendNumber(std::string& out, Number value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

template <class Number> bool readNumber(std::string_view field, Number& value) {
    if (field.empty())
        return false;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    return result.ec == std::errc() && result.ptr == field.data() + field.size();
}

// A record has at most six fields: a line of more is no record, and the count says so.
constexpr std::size_t MostFields = 6;

struct Fields {
    std::array<std::string_view, MostFields + 1> at;
    std::size_t count = 0;
};

void splitFields(std::string_view line, Fields& fields) {
    fields.count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        if (fields.count == fields.at.size())
            return;
        fields.at[fields.count++] = line.substr(start, tab - start);
        if (tab == std::string_view::npos)
            return;
        start = tab + 1;
    }
}

// Most fields hold no escape: they are the bytes themselves.
bool readBytes(std::string_view field, std::string& out) {
    if (field.find('\\') == std::string_view::npos) {
        out.assign(field);
        return true;
    }
    std::optional<std::string> bytes = text::unescapePlain(field);
    if (!bytes)
        return false;
    out = std::move(*bytes);
    return true;
}

// From the tab after the type to the line feed.

} // namespace

std::string_view kindName(BatchKind kind) {
    return KindNames[static_cast<std::size_t>(kind)];
}

std::optional<BatchKind> kindFromName(std::string_view name) {
    for (std::size_t i = 0; i < KindNames.size(); ++i)
        if (KindNames[i] == name)
            return static_cast<BatchKind>(i);
    return std::nullopt;
}

void appendRecord(std::string& out, const Record& record) {
    if (record.type == RecordType::Entry) {
        appendEntryLine(out, record.entry);
        return;
    }
    out += TypeNames[static_cast<std::size_t>(record.type)];
    const auto tab = [&out] { out += '\t'; };
    tab();
    switch (record.type) {
    case RecordType::Format:
    case RecordType::Time:
    case RecordType::Planned:
        appendNumber(out, record.number);
        break;
    case RecordType::Batch:
    case RecordType::Program:
    case RecordType::Undoes:
        text::appendPlainEscapedBytes(out, record.text);
        break;
    case RecordType::Kind:
        out += kindName(record.kind);
        break;
    case RecordType::Entry:
        break; // above
    case RecordType::Renamed:
    case RecordType::MovedBack:
        appendNumber(out, record.index);
        break;
    case RecordType::Failed:
        appendNumber(out, record.index);
        tab();
        appendNumber(out, record.number);
        break;
    case RecordType::Temporary:
        appendNumber(out, record.index);
        tab();
        text::appendPlainEscapedBytes(out, record.text);
        break;
    case RecordType::End:
        appendNumber(out, record.number);
        tab();
        appendNumber(out, record.second);
        break;
    }
    out += '\n';
}

void appendEntryLine(std::string& out, const PlanEntry& entry) {
    appendEntryLine(out, entry.folder, entry.oldName, entry.newName, entry.device, entry.inode);
}

void appendEntryLine(std::string& out, std::string_view folder, std::string_view oldName,
                     std::string_view newName, std::uint64_t device, std::uint64_t inode) {
    out += TypeNames[static_cast<std::size_t>(RecordType::Entry)];
    out += '\t';
    text::appendPlainEscapedBytes(out, folder);
    out += '\t';
    text::appendPlainEscapedBytes(out, oldName);
    out += '\t';
    text::appendPlainEscapedBytes(out, newName);
    out += '\t';
    appendNumber(out, device);
    out += '\t';
    appendNumber(out, inode);
    out += '\n';
}

void appendIndexLine(std::string& out, RecordType type, std::uint64_t index) {
    out += TypeNames[static_cast<std::size_t>(type)];
    out += '\t';
    appendNumber(out, index);
    out += '\n';
}

std::string encodeRecord(const Record& record) {
    std::string out;
    appendRecord(out, record);
    return out;
}

bool decodeRecord(std::string_view line, Record& record) {
    Fields split;
    splitFields(line, split);
    const auto& fields = split.at;
    std::size_t type = 0;
    while (type < TypeNames.size() && TypeNames[type] != fields[0])
        ++type;
    if (type == TypeNames.size())
        return false;
    record.type = static_cast<RecordType>(type);
    const auto count = [&split](std::size_t n) { return split.count == n + 1; };
    switch (record.type) {
    case RecordType::Format:
    case RecordType::Time:
    case RecordType::Planned:
        return count(1) && readNumber(fields[1], record.number);
    case RecordType::Batch:
    case RecordType::Program:
    case RecordType::Undoes:
        return count(1) && readBytes(fields[1], record.text);
    case RecordType::Kind:
        if (count(1)) {
            const std::optional<BatchKind> kind = kindFromName(fields[1]);
            record.kind = kind.value_or(BatchKind::Apply);
            return kind.has_value();
        }
        return false;
    case RecordType::Entry:
        return count(5) && readBytes(fields[1], record.entry.folder) &&
               readBytes(fields[2], record.entry.oldName) &&
               readBytes(fields[3], record.entry.newName) &&
               readNumber(fields[4], record.entry.device) &&
               readNumber(fields[5], record.entry.inode);
    case RecordType::Renamed:
    case RecordType::MovedBack:
        return count(1) && readNumber(fields[1], record.index);
    case RecordType::Failed:
        return count(2) && readNumber(fields[1], record.index) &&
               readNumber(fields[2], record.number);
    case RecordType::Temporary:
        return count(2) && readNumber(fields[1], record.index) && readBytes(fields[2], record.text);
    case RecordType::End:
        return count(2) && readNumber(fields[1], record.number) &&
               readNumber(fields[2], record.second);
    }
    return false;
}

std::optional<Record> decodeRecord(std::string_view line) {
    Record record;
    if (!decodeRecord(line, record))
        return std::nullopt;
    return record;
}

} // namespace morwick::journal

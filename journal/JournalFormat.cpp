#include "journal/JournalFormat.h"

#include "text/PlainEscapes.h"

#include <array>
#include <charconv>
#include <vector>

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

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

bool readBytes(std::string_view field, std::string& out) {
    std::optional<std::string> bytes = text::unescapePlain(field);
    if (!bytes)
        return false;
    out = std::move(*bytes);
    return true;
}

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
        text::appendPlainEscapedBytes(out, record.entry.folder);
        tab();
        text::appendPlainEscapedBytes(out, record.entry.oldName);
        tab();
        text::appendPlainEscapedBytes(out, record.entry.newName);
        tab();
        appendNumber(out, record.entry.device);
        tab();
        appendNumber(out, record.entry.inode);
        break;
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

std::string encodeRecord(const Record& record) {
    std::string out;
    appendRecord(out, record);
    return out;
}

std::optional<Record> decodeRecord(std::string_view line) {
    const std::vector<std::string_view> fields = splitFields(line);
    Record record;
    std::size_t type = 0;
    while (type < TypeNames.size() && TypeNames[type] != fields[0])
        ++type;
    if (type == TypeNames.size())
        return std::nullopt;
    record.type = static_cast<RecordType>(type);
    const auto count = [&fields](std::size_t n) { return fields.size() == n + 1; };
    bool ok = false;
    switch (record.type) {
    case RecordType::Format:
    case RecordType::Time:
    case RecordType::Planned:
        ok = count(1) && readNumber(fields[1], record.number);
        break;
    case RecordType::Batch:
    case RecordType::Program:
    case RecordType::Undoes:
        ok = count(1) && readBytes(fields[1], record.text);
        break;
    case RecordType::Kind:
        if (count(1)) {
            const std::optional<BatchKind> kind = kindFromName(fields[1]);
            ok = kind.has_value();
            record.kind = kind.value_or(BatchKind::Apply);
        }
        break;
    case RecordType::Entry:
        ok = count(5) && readBytes(fields[1], record.entry.folder) &&
             readBytes(fields[2], record.entry.oldName) &&
             readBytes(fields[3], record.entry.newName) &&
             readNumber(fields[4], record.entry.device) &&
             readNumber(fields[5], record.entry.inode);
        break;
    case RecordType::Renamed:
    case RecordType::MovedBack:
        ok = count(1) && readNumber(fields[1], record.index);
        break;
    case RecordType::Failed:
        ok =
            count(2) && readNumber(fields[1], record.index) && readNumber(fields[2], record.number);
        break;
    case RecordType::Temporary:
        ok = count(2) && readNumber(fields[1], record.index) && readBytes(fields[2], record.text);
        break;
    case RecordType::End:
        ok = count(2) && readNumber(fields[1], record.number) &&
             readNumber(fields[2], record.second);
        break;
    }
    if (!ok)
        return std::nullopt;
    return record;
}

} // namespace morwick::journal

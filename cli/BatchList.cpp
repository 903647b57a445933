#include "cli/BatchList.h"

#include "cli/ListRecords.h"
#include "cli/OutputEscapes.h"

#include <ctime>

namespace morwick::cli {

namespace {

void appendPlain(std::string& out, const std::string& bytes) {
    appendPlainEscaped(out, text::fromUtf8(bytes));
}

void appendJsonString(std::string& out, const char* key, const std::string& bytes) {
    out += '"';
    out += key;
    out += "\":\"";
    appendJsonEscaped(out, text::fromUtf8(bytes));
    out += '"';
}

void appendJsonNumber(std::string& out, const char* key, std::size_t value) {
    out += ",\"";
    out += key;
    out += "\":";
    out += std::to_string(value);
}

} // namespace

std::string isoTime(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (gmtime_r(&time, &utc) == nullptr)
        return std::to_string(seconds);
    char buffer[64];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(buffer, length);
}

bool writeBatchLines(std::FILE* stream, const std::vector<journal::BatchSummary>& batches) {
    OutputBuffer buffer(stream);
    std::string& out = buffer.text();
    for (const journal::BatchSummary& batch : batches) {
        appendPlain(out, batch.id);
        out += '\t';
        out += isoTime(batch.time);
        out += '\t';
        out += journal::kindName(batch.kind);
        for (const std::size_t count :
             {batch.folders, batch.entries, batch.renamed, batch.failed}) {
            out += '\t';
            out += std::to_string(count);
        }
        out += '\t';
        if (batch.undoneBy.empty())
            out += '-';
        else
            appendPlain(out, batch.undoneBy);
        out += '\t';
        out += batch.ended ? "ended" : "unfinished";
        out += '\n';
        buffer.spill();
    }
    return buffer.finish();
}

bool writeBatchJson(std::FILE* stream, const std::vector<journal::BatchSummary>& batches) {
    OutputBuffer buffer(stream);
    std::string& out = buffer.text();
    out += '[';
    bool first = true;
    for (const journal::BatchSummary& batch : batches) {
        out += first ? "\n{" : ",\n{";
        first = false;
        appendJsonString(out, "id", batch.id);
        out += ',';
        appendJsonString(out, "time", isoTime(batch.time));
        out += ',';
        appendJsonString(out, "kind", std::string(journal::kindName(batch.kind)));
        appendJsonNumber(out, "folders", batch.folders);
        appendJsonNumber(out, "entries", batch.entries);
        appendJsonNumber(out, "renamed", batch.renamed);
        appendJsonNumber(out, "failed", batch.failed);
        out += ',';
        if (batch.undoneBy.empty())
            out += "\"undone\":null";
        else
            appendJsonString(out, "undone", batch.undoneBy);
        out += batch.ended ? ",\"ended\":true}" : ",\"ended\":false}";
        buffer.spill();
    }
    out += first ? "]\n" : "\n]\n";
    return buffer.finish();
}

} // namespace morwick::cli

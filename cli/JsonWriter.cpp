#include "cli/JsonWriter.h"

#include "cli/ListRecords.h"
#include "cli/NamesBefore.h"
#include "cli/OutputEscapes.h"
#include "filelist/ReportDetail.h"
#include "text/Text.h"

namespace morwick::cli {

namespace {

void appendString(std::string& out, const char* key, TextView value) {
    out += '"';
    out += key;
    out += "\":\"";
    appendJsonEscaped(out, value);
    out += '"';
}

} // namespace

bool writeJson(std::FILE* stream, const filelist::FileList& list, const NamesBefore& before,
               const EntryFilter& shown) {
    OutputBuffer buffer(stream);
    std::string& out = buffer.text();
    out += '[';
    bool first = true;
    FolderField folder(appendJsonEscaped);
    forEachEntry(
        list,
        [&](const filelist::FileEntry& entry) {
            out += first ? "\n" : ",\n";
            first = false;
            out += '{';
            out += "\"folder\":\"";
            folder.append(out, entry);
            out += '"';
            out += ',';
            appendString(out, "original", entry.originalName);
            out += ',';
            appendString(out, "name", entry.name);
            out += ",\"size\":";
            out += std::to_string(entry.size);
            out += ',';
            appendString(out, "report", entry.report);
            out += ",\"state\":";
            out += std::to_string(stateNumber(entry));
            out += ',';
            appendString(out, "error", text::fromUtf8(filelist::detailText(entry.error)));
            out += ',';
            appendString(out, "before", before.of(entry));
            out += '}';
        },
        shown, [&] { buffer.spill(); });
    out += first ? "]\n" : "\n]\n";
    return buffer.finish();
}

} // namespace morwick::cli

#include "cli/JsonWriter.h"

#include "cli/ListRecords.h"
#include "cli/OutputEscapes.h"

namespace {

void AppendString(std::string& out, const char* key, TTextView value) {
    out += '"';
    out += key;
    out += "\":\"";
    AppendJsonEscaped(out, value);
    out += '"';
}

} // namespace

bool WriteJson(std::FILE* stream, const TFileList& list) {
    TOutputBuffer buffer(stream);
    std::string& out = buffer.Text();
    out += '[';
    bool first = true;
    ForEachEntry(list, [&](const FileEntry& entry) {
        out += first ? "\n" : ",\n";
        first = false;
        out += '{';
        AppendString(out, "folder", entry.FolderText());
        out += ',';
        AppendString(out, "original", entry.OriginalName);
        out += ',';
        AppendString(out, "name", entry.Name);
        out += ",\"size\":";
        out += std::to_string(entry.Size);
        out += ',';
        AppendString(out, "report", entry.Report);
        out += ",\"state\":";
        out += std::to_string(StateNumber(entry));
        out += '}';
        buffer.Spill();
    });
    out += first ? "]\n" : "\n]\n";
    return buffer.Finish();
}

#include "cli/TabWriter.h"

#include "cli/ListRecords.h"
#include "cli/OutputEscapes.h"

bool WriteTabSeparated(std::FILE* stream, const TFileList& list) {
    TOutputBuffer buffer(stream);
    std::string& out = buffer.Text();
    ForEachEntry(list, [&](const FileEntry& entry) {
        AppendPlainEscaped(out, entry.FolderText());
        out += '\t';
        AppendPlainEscaped(out, entry.OriginalName);
        out += '\t';
        AppendPlainEscaped(out, entry.Name);
        out += '\t';
        out += std::to_string(entry.Size);
        out += '\t';
        AppendPlainEscaped(out, entry.Report);
        out += '\t';
        out += std::to_string(StateNumber(entry));
        out += '\n';
        buffer.Spill();
    });
    return buffer.Finish();
}

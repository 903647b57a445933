#include "cli/TabWriter.h"

#include "cli/ListRecords.h"
#include "cli/NamesBefore.h"
#include "cli/OutputEscapes.h"

namespace morwick::cli {

bool writeTabSeparated(std::FILE* stream, const filelist::FileList& list, const NamesBefore& before,
                       const EntryFilter& shown) {
    OutputBuffer buffer(stream);
    std::string& out = buffer.text();
    FolderField folder(appendPlainEscaped);
    forEachEntry(
        list,
        [&](const filelist::FileEntry& entry) {
            folder.append(out, entry);
            out += '\t';
            appendPlainEscaped(out, entry.originalName);
            out += '\t';
            appendPlainEscaped(out, entry.name);
            out += '\t';
            out += std::to_string(entry.size);
            out += '\t';
            appendPlainEscaped(out, entry.report);
            out += '\t';
            out += std::to_string(stateNumber(entry));
            out += '\t';
            appendPlainEscaped(out, before.of(entry));
            out += '\n';
        },
        shown, [&] { buffer.spill(); });
    return buffer.finish();
}

} // namespace morwick::cli

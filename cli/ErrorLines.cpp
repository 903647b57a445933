#include "cli/ErrorLines.h"

#include "cli/ListRecords.h"
#include "cli/OutputEscapes.h"
#include "filelist/FileList.h"
#include "filelist/ReportDetail.h"

namespace morwick::cli {

void writeErrorLines(std::FILE* stream, const filelist::FileList& list) {
    OutputBuffer buffer(stream);
    std::string& out = buffer.text();
    forEachEntry(
        list,
        [&](const filelist::FileEntry& entry) {
            if (entry.error == 0)
                return;
            out += "morwick-cli: ";
            appendPlainEscaped(out, entry.folderText());
            appendPlainEscaped(out, entry.originalName);
            out += ": ";
            appendPlainEscaped(out, entry.report);
            out += ": ";
            out += filelist::detailText(entry.error);
            out += '\n';
        },
        {}, [&] { buffer.spill(); });
    buffer.finish();
}

} // namespace morwick::cli

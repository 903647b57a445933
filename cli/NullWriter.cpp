#include "cli/NullWriter.h"

#include "cli/NamesBefore.h"
#include "text/Text.h"

namespace morwick::cli {

namespace {

void appendField(std::string& out, TextView text) {
    text::appendUtf8Text(out, text);
    out += '\0';
}

void appendField(std::string& out, const std::string& bytes) {
    out += bytes;
    out += '\0';
}

} // namespace

bool writeNullSeparated(std::FILE* stream, const filelist::FileList& list,
                        const NamesBefore& before, const EntryFilter& shown) {
    OutputBuffer buffer(stream);
    std::string& out = buffer.text();
    FolderField folder(text::appendUtf8Text);
    forEachEntry(
        list,
        [&](const filelist::FileEntry& entry) {
            folder.append(out, entry);
            out += '\0';
            appendField(out, entry.originalName);
            appendField(out, entry.name);
            appendField(out, std::to_string(entry.size));
            appendField(out, entry.report);
            appendField(out, std::to_string(stateNumber(entry)));
            appendField(out, before.of(entry));
        },
        shown, [&] { buffer.spill(); });
    return buffer.finish();
}

} // namespace morwick::cli

#include "cli/UndoRecords.h"

#include "cli/NamesBefore.h"
#include "filelist/FileList.h"
#include "operations/Reports.h"
#include "text/Text.h"

#include <sys/stat.h>

namespace morwick::cli {

namespace {

std::uint64_t sizeOf(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

} // namespace

void listUndoneEntries(filelist::FileList& list, const operations::UndoResult& result,
                       NamesBefore& before) {
    const int first = list.count();
    for (const operations::UndoneEntry& done : result.entries)
        list.addEntry(text::fromUtf8(done.folder + done.before), 0,
                      sizeOf(done.folder + done.after));
    before.remember(list);
    int index = first;
    for (const operations::UndoneEntry& done : result.entries) {
        const Text after = text::fromUtf8(done.after);
        const Text target = text::fromUtf8(done.target);
        filelist::EntryOutcome outcome(done.renamedBack ? operations::reports::RenamedBack
                                                        : operations::reports::NotRenamedBack,
                                       done.renamedBack ? filelist::StateImage::Done
                                                        : filelist::StateImage::Failed);
        outcome.name = target;
        outcome.originalName = after;
        outcome.error = done.error;
        list.writeOutcome(index++, outcome);
    }
}

} // namespace morwick::cli

#include "cli/ChangedEntries.h"

#include "cli/NamesBefore.h"

namespace morwick::cli {

EntryFilter changedEntries(const NamesBefore& before, bool findsCount) {
    return [&before, findsCount](const filelist::FileEntry& entry) {
        if (entry.name != entry.originalName || before.of(entry) != entry.originalName)
            return true;
        return findsCount && entry.stateImage == filelist::StateImage::Done;
    };
}

} // namespace morwick::cli

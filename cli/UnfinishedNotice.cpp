#include "cli/UnfinishedNotice.h"

#include "cli/OutputEscapes.h"
#include "journal/JournalFolder.h"
#include "session/UndoChoice.h"

namespace morwick::cli {

std::string unfinishedNotices(const std::vector<journal::BatchSummary>& batches) {
    std::string out;
    for (const std::string& id : session::unfinishedBatches(batches)) {
        for (const journal::BatchSummary& batch : batches) {
            if (batch.id != id)
                continue;
            const std::string shown = plainEscaped(text::fromUtf8(id));
            out += "morwick-cli: batch ";
            out += shown;
            out += " was cut short (renamed ";
            out += std::to_string(batch.renamed);
            out += " of ";
            out += std::to_string(batch.entries);
            out += ", as far as recorded); morwick-cli --undo ";
            out += shown;
            out += " takes it back\n";
            break;
        }
    }
    return out;
}

void writeUnfinishedNotices(std::FILE* stream) {
    const std::string notices = unfinishedNotices(journal::listBatches(journal::journalFolder()));
    if (!notices.empty()) {
        std::fwrite(notices.data(), 1, notices.size(), stream);
        std::fflush(stream);
    }
}

} // namespace morwick::cli

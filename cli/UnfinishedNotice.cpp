#include "cli/UnfinishedNotice.h"

#include "cli/OutputEscapes.h"
#include "journal/BatchReader.h"
#include "journal/JournalFolder.h"
#include "session/UndoChoice.h"

namespace morwick::cli {

std::string unfinishedNotices(const std::string& folder) {
    std::string out;
    // The heads alone tell which batches to name; only those are read whole.
    const std::vector<journal::BatchSummary> heads = journal::listBatchHeads(folder);
    for (const std::string& id : session::unfinishedBatches(heads)) {
        for (const journal::BatchSummary& head : heads) {
            if (head.id != id)
                continue;
            const std::optional<journal::Batch> batch = journal::readBatch(head.path);
            std::size_t renamed = 0;
            if (batch)
                for (const journal::Outcome& outcome : batch->outcomes)
                    renamed += outcome.type == journal::Outcome::Type::Renamed ? 1 : 0;
            const std::string shown = plainEscaped(text::fromUtf8(id));
            out += "morwick-cli: batch ";
            out += shown;
            out += " was cut short (renamed ";
            out += std::to_string(renamed);
            out += " of ";
            out += std::to_string(batch ? batch->plan.size() : 0);
            out += ", as far as recorded); morwick-cli --undo ";
            out += shown;
            out += " takes it back\n";
            break;
        }
    }
    return out;
}

void writeUnfinishedNotices(std::FILE* stream) {
    const std::string notices = unfinishedNotices(journal::journalFolder());
    if (!notices.empty()) {
        std::fwrite(notices.data(), 1, notices.size(), stream);
        std::fflush(stream);
    }
}

} // namespace morwick::cli

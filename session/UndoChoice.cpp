#include "session/UndoChoice.h"

namespace morwick::session {

namespace {

void say(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

} // namespace

std::optional<journal::BatchSummary> batchToUndo(const std::vector<journal::BatchSummary>& batches,
                                                 const std::optional<std::string>& id,
                                                 std::string* error) {
    if (!id) {
        for (const journal::BatchSummary& batch : batches)
            if (batch.undoneBy.empty())
                return batch;
        say(error, "no applied batch to undo");
        return std::nullopt;
    }
    for (const journal::BatchSummary& batch : batches) {
        if (batch.id != *id)
            continue;
        if (!batch.undoneBy.empty()) {
            say(error, "batch " + *id + " is undone already, by batch " + batch.undoneBy);
            return std::nullopt;
        }
        return batch;
    }
    say(error, "no batch " + *id + " in the journal");
    return std::nullopt;
}

std::vector<std::string> unfinishedBatches(const std::vector<journal::BatchSummary>& batches) {
    std::vector<std::string> ids;
    for (const journal::BatchSummary& batch : batches)
        if (!batch.ended && batch.undoneBy.empty())
            ids.push_back(batch.id);
    return ids;
}

} // namespace morwick::session

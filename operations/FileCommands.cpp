#include "operations/FileCommands.h"

#include "metadata/FileTags.h"
#include "operations/EntryFiles.h"
#include "operations/TagPrefetch.h"
#include "text/TextTools.h"

#include <string>
#include <vector>

namespace morwick::operations {

int deleteFiles(filelist::FileList& list, filelist::UndoHistory& undo,
                const filelist::AskDelete& ask) {
    const int current = list.currentIndex();
    if (current < 0)
        return 0;
    bool answeredYes = false;
    int deleted = 0;
    // No update scope: the question box lets the window repaint between deletions.
    for (int i = list.count() - 1; i >= current; --i) {
        if (!list.isSelected(i))
            continue;
        const filelist::Answer answer = ask(filelist::deleteQuestion(list.name(i)));
        if (answer == filelist::Answer::Cancel)
            break;
        if (answer == filelist::Answer::No)
            continue;
        answeredYes = true;
        if (deleteEntryFile(list, i))
            ++deleted;
    }
    if (answeredYes)
        undo.clear();
    return deleted;
}

void reloadTags(filelist::FileList& list, filelist::UndoHistory& undo) {
    undo.beginStep(list, filelist::UndoKind::ListChanges);
    filelist::FileList::UpdateScope scope(list);
    const std::vector<int> selected = list.selectedIndexes();
    // The richer reads of the media files go to the pool first, to be read ahead.
    constexpr std::size_t NoTicket = static_cast<std::size_t>(-1);
    std::vector<std::size_t> tickets(selected.size(), NoTicket);
    std::vector<std::string> media;
    for (std::size_t k = 0; k < selected.size(); ++k) {
        std::string path = text::toUtf8(list.entryOriginalPath(selected[k]));
        if (metadata::readsMediaOf(path)) {
            tickets[k] = media.size();
            media.push_back(std::move(path));
        }
    }
    TagPrefetch prefetch;
    if (!media.empty())
        prefetch.read(std::move(media));
    for (std::size_t k = 0; k < selected.size(); ++k) {
        const int i = selected[k];
        undo.recordEntry(i);
        const std::size_t ticket = tickets[k];
        const auto readAhead = [&prefetch, ticket](const std::string&) {
            return ticket == NoTicket ? nullptr : prefetch.take(ticket);
        };
        if (readEntryTag(list, i, readAhead))
            list.setReport(i, filelist::reports::ReloadedTag, filelist::StateImage::Done);
        else
            list.setReport(i, filelist::reports::NoTagFound, filelist::StateImage::Failed);
    }
}

} // namespace morwick::operations

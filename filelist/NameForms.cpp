#include "filelist/NameForms.h"

#include "text/UnicodeLetters.h"

namespace morwick::filelist {

void normalizeNames(FileList& list, UndoHistory& undo) {
    undo.beginStep(list, UndoKind::ListChanges);
    FileList::UpdateScope scope(list);
    for (int i : list.selectedIndexes()) {
        undo.recordEntry(i);
        const Text name = list.name(i);
        const Text composed = text::composedNfc(name);
        if (composed != name) {
            list.setName(i, composed);
            list.setReport(i, reports::Normalized, StateImage::Done);
        } else {
            list.setReport(i, reports::NameNotChanged, StateImage::Unchanged);
        }
    }
}

} // namespace morwick::filelist

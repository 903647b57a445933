#include "operations/InsertDeleteCaseWorker.h"

#include "engine/SearchEngine.h"
#include "engine/SearchSetup.h"
#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/PartRewrite.h"

namespace morwick::operations {

InsertDeleteCaseWorker::InsertDeleteCaseWorker(filelist::FileList& list,
                                               filelist::UndoHistory& undo,
                                               engine::SearchEngine& engine,
                                               InsertDeleteCaseArgs arguments)
    : ListWorker(list, undo), m_engine(engine), m_arguments(std::move(arguments)) {
    keepSmallWords();
}

InsertDeleteCaseWorker::InsertDeleteCaseWorker(filelist::FileList& list,
                                               filelist::UndoHistory& undo,
                                               std::shared_ptr<const engine::SearchSetup> setup,
                                               InsertDeleteCaseArgs arguments)
    : ListWorker(list, undo), m_setup(std::move(setup)), m_ownEngine(engine::engineFor(*m_setup)),
      m_engine(*m_ownEngine), m_arguments(std::move(arguments)) {
    keepSmallWords();
}

// The caller's list of small words may change while the run goes on: the run keeps a copy.
void InsertDeleteCaseWorker::keepSmallWords() {
    if (m_arguments.smallWords)
        m_smallWords = *m_arguments.smallWords;
    m_arguments.smallWords = nullptr;
}

InsertDeleteCaseWorker::~InsertDeleteCaseWorker() = default;

void InsertDeleteCaseWorker::prepare() {
    m_engine.params().syncKeys(m_engine.parameterKeys());
    m_needsFileTime =
        m_engine.useParams() && m_engine.params().mentionsFileTime(m_arguments.insertText);
    undo().beginStep(list(), filelist::UndoKind::ListChanges);
    if (m_arguments.caseSeed)
        m_caseCoin = text::seededCoin(*m_arguments.caseSeed);
    setProgressMaximum(list().count());
}

void InsertDeleteCaseWorker::execute() {
    // Arguments that fit no name end the run before it starts, silently.
    if (fitsNoName(m_arguments))
        return;
    m_engine.params().counter().restart();
    // The loop records every entry from the first it visits to the last: room for all at once.
    if (const int first = m_arguments.selectionOnly ? list().currentIndex() : 0; first >= 0)
        undo().reserveEntries(list().count() - first);
    runEntryLoop(m_arguments.selectionOnly, true, [this](int index) { changeEntry(index); });
}

void InsertDeleteCaseWorker::changeEntry(int index) {
    filelist::FileList& entries = list();
    entries.snapshot(index, m_entry);
    m_part.assign(filelist::workPartView(m_entry.name, m_arguments.workMode));
    changePart(m_arguments, m_smallWords ? &*m_smallWords : nullptr, m_engine, m_entry, index,
               m_part, m_change, m_caseCoin, m_needsFileTime);
    filelist::EntryOutcome outcome(m_change.report, m_change.image);
    if (m_change.write) {
        outcome.workPart = m_part;
        outcome.workMode = m_arguments.workMode;
    }
    entries.writeOutcome(index, outcome);
}

} // namespace morwick::operations

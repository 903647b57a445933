#include "operations/SearchWorker.h"

#include "engine/SearchEngine.h"
#include "engine/SearchSetup.h"
#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/EntryFiles.h"
#include "operations/PartRewrite.h"
#include "operations/Reports.h"

namespace morwick::operations {

SearchWorker::SearchWorker(filelist::FileList& list, filelist::UndoHistory& undo,
                           engine::SearchEngine& engine, filelist::WorkMode workMode,
                           bool selectionOnly, bool replaceMode)
    : ListWorker(list, undo), m_engine(engine), m_workMode(workMode),
      m_selectionOnly(selectionOnly), m_replaceMode(replaceMode) {}

SearchWorker::SearchWorker(filelist::FileList& list, filelist::UndoHistory& undo,
                           std::shared_ptr<const engine::SearchSetup> setup,
                           filelist::WorkMode workMode, bool selectionOnly, bool replaceMode)
    : ListWorker(list, undo), m_setup(std::move(setup)), m_ownEngine(engine::engineFor(*m_setup)),
      m_engine(*m_ownEngine), m_workMode(workMode), m_selectionOnly(selectionOnly),
      m_replaceMode(replaceMode) {}

SearchWorker::~SearchWorker() = default;

void SearchWorker::prepare() {
    // A search only changes no name, so it leaves no undo step.
    if (m_replaceMode)
        undo().beginStep(list(), filelist::UndoKind::ListChanges);
    setProgressMaximum(list().count());
}

void SearchWorker::execute() {
    if (m_replaceMode)
        m_engine.params().syncKeys(m_engine.parameterKeys());
    // Without parameters in the replacement nothing reads the entries' values while the run
    // goes on (unless an event handler does), so only the last replaced entry's are set, at
    // the end, leaving the parameters as setting them for every entry would.
    m_eagerValues = m_engine.useParams() || m_engine.hasEventHandlers();
    // The file's time is read only for a replacement that shows it.
    m_needsFileTime =
        m_engine.useParams() && m_engine.params().mentionsFileTime(m_engine.replaceWith());
    m_lastReplaced = -1;
    m_engine.params().counter().restart();
    // The loop records every entry from the first it visits to the last: room for all at once.
    if (const int first = m_selectionOnly ? list().currentIndex() : 0; m_replaceMode && first >= 0)
        undo().reserveEntries(list().count() - first);
    runEntryLoop(m_selectionOnly, m_replaceMode, [this](int index) { searchEntry(index); });
    if (m_lastReplaced >= 0)
        setEntryValues(m_lastReplaced);
}

// Most entries report the same count: the text is made again only when the count changes.
TextView SearchWorker::replacesMade(int count) {
    if (count != m_replacesCount) {
        m_replacesText = reports::replacesMade(count);
        m_replacesCount = count;
    }
    return m_replacesText;
}

TextView SearchWorker::resultsFound(int count) {
    if (count != m_resultsCount) {
        m_resultsText = reports::resultsFound(count);
        m_resultsCount = count;
    }
    return m_resultsText;
}

void SearchWorker::setEntryValues(int index) {
    if (const auto entry = list().entry(index))
        m_engine.params().setRecordValues(entry->tagRecord.record(), entry->originalName, index,
                                          entry->folderText(),
                                          fileTimeFor(m_needsFileTime, entry->tagRecord.record(),
                                                      entry->folderText(), entry->originalName));
}

void SearchWorker::searchEntry(int index) {
    filelist::FileList& entries = list();
    Text& before = m_before; // its room kept from entry to entry
    entries.snapshot(index, m_entry);
    before.assign(filelist::workPartView(m_entry.name, m_workMode));
    // Without eager values only the last replaced entry's are set, at the end.
    const int found = searchPart(m_engine, before, m_replaceMode,
                                 m_eagerValues ? &m_entry : nullptr, index, m_needsFileTime);
    if (!m_replaceMode) {
        entries.setReport(index, resultsFound(found),
                          found > 0 ? filelist::StateImage::Done : filelist::StateImage::Failed);
        return;
    }
    if (found == 0) {
        entries.setReport(index, replacesMade(0), filelist::StateImage::Failed);
        return;
    }
    if (!m_eagerValues)
        m_lastReplaced = index;
    const Text& after = m_engine.text();
    const bool changed = after != before;
    // "~counter" numbers the entries the run changes.
    if (changed)
        m_engine.params().counter().counted();
    filelist::EntryOutcome outcome(replacesMade(m_engine.count()),
                                   changed ? filelist::StateImage::Done
                                           : filelist::StateImage::Unchanged);
    outcome.workPart = after;
    outcome.workMode = m_workMode;
    entries.writeOutcome(index, outcome);
}

} // namespace morwick::operations

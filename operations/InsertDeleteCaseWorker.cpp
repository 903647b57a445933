#include "operations/InsertDeleteCaseWorker.h"

#include "engine/SearchEngine.h"
#include "engine/SearchSetup.h"
#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/EntryFiles.h"
#include "operations/Reports.h"

#include <algorithm>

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
    setProgressMaximum(list().count());
}

void InsertDeleteCaseWorker::execute() {
    // Arguments that fit no name end the run before it starts, silently.
    switch (m_arguments.mode) {
    case InsertDeleteCaseMode::Insert:
        if (m_arguments.insertText.empty() || m_arguments.border1.value < 0)
            return;
        break;
    case InsertDeleteCaseMode::Delete:
        if (m_arguments.border1.value < 0 || m_arguments.border2.value < 0)
            return;
        break;
    case InsertDeleteCaseMode::ChangeCase:
        break;
    }
    // The loop records every entry from the first it visits to the last: room for all at once.
    if (const int first = m_arguments.selectionOnly ? list().currentIndex() : 0; first >= 0)
        undo().reserveEntries(list().count() - first);
    runEntryLoop(m_arguments.selectionOnly, true, [this](int index) { changeEntry(index); });
}

void InsertDeleteCaseWorker::changeEntry(int index) {
    filelist::FileList& entries = list();
    const filelist::EntrySnapshot entry = entries.snapshot(index);
    Text text(filelist::workPartView(entry.name, m_arguments.workMode));
    if (m_arguments.mode == InsertDeleteCaseMode::ChangeCase) {
        text =
            text::changeCase(text, m_arguments.caseMode, m_smallWords ? &*m_smallWords : nullptr);
        filelist::EntryOutcome outcome(reports::ChangedCase, filelist::StateImage::Done);
        outcome.workPart = text;
        outcome.workMode = m_arguments.workMode;
        entries.writeOutcome(index, outcome);
        return;
    }
    Text report;
    filelist::StateImage image = filelist::StateImage::None;
    filelist::EntryOutcome outcome;
    if (insertOrDelete(index, entry, text, report, image)) {
        outcome.workPart = text;
        outcome.workMode = m_arguments.workMode;
    }
    outcome.report = report;
    outcome.stateImage = image;
    entries.writeOutcome(index, outcome);
}

bool InsertDeleteCaseWorker::insertOrDelete(int index, const filelist::EntrySnapshot& entry,
                                            Text& text, Text& report, filelist::StateImage& image) {
    const auto reportAs = [&](TextView text, filelist::StateImage state) {
        report.assign(text);
        image = state;
    };
    const auto length = static_cast<std::int64_t>(text.size());
    const std::int64_t p1 = borderToPos(m_arguments.border1, text);
    const std::int64_t p2 = borderToPos(m_arguments.border2, text);
    const auto outside = [length](std::int64_t p) { return p < 1 || p > length + 1; };
    if (outside(p1) || outside(p2)) {
        reportAs(reports::BordersOutOfRange, filelist::StateImage::Failed);
        return false;
    }
    if (m_arguments.mode == InsertDeleteCaseMode::Delete) {
        if (p1 == p2) {
            reportAs(reports::RangeEmpty, filelist::StateImage::Unchanged);
            return true;
        }
        const std::int64_t start = std::min(p1, p2);
        const std::int64_t count = std::max(p1, p2) - start;
        text.erase(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
        reportAs(reports::deleted(count, start), filelist::StateImage::Done);
        return true;
    }
    Text insert = m_arguments.insertText;
    if (m_engine.useParams()) {
        if (entry.id != filelist::NoEntry) {
            const metadata::TagRecord* record = entry.tagRecord.record();
            const bool taken = record && record->media && record->media->taken;
            m_engine.params().setRecordValues(
                record, entry.name, index, entry.folderText(),
                m_needsFileTime && !taken ? modifiedTimeOf(entry.folderText(), entry.originalName)
                                          : std::nullopt);
            insert = m_engine.params().expand(insert);
        }
    }
    text.insert(static_cast<std::size_t>(p1 - 1), insert);
    reportAs(reports::insertedAt(p1), filelist::StateImage::Done);
    return true;
}

} // namespace morwick::operations

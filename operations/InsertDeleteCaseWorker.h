#pragma once

// Insert a text at a border, delete the characters between two borders, or change the case,
// over the work parts of the list's names (or of the selected ones). Every run keeps one undo
// step of every entry it visits.

#include "filelist/FileEntry.h"
#include "operations/InsertDeleteCaseArgs.h"
#include "operations/ListWorker.h"
#include "operations/PartRewrite.h"
#include "text/ChangeCase.h"

#include <memory>
#include <optional>

namespace morwick::engine {
class SearchEngine;
struct SearchSetup;
} // namespace morwick::engine

namespace morwick::operations {

class InsertDeleteCaseWorker : public ListWorker {
public:
    // engine gives the parameters of the inserted text (when its useParams is on); it is used
    // by this run only until it ends and is not owned. The run works on arguments.workMode.
    InsertDeleteCaseWorker(filelist::FileList& list, filelist::UndoHistory& undo,
                           engine::SearchEngine& engine, InsertDeleteCaseArgs arguments);
    // The run expands parameters with an engine of its own built from setup, which it keeps.
    InsertDeleteCaseWorker(filelist::FileList& list, filelist::UndoHistory& undo,
                           std::shared_ptr<const engine::SearchSetup> setup,
                           InsertDeleteCaseArgs arguments);
    ~InsertDeleteCaseWorker() override;

    // What the run was set up with; null when it was handed an engine.
    const engine::SearchSetup* setup() const { return m_setup.get(); }

protected:
    void prepare() override;
    void execute() override;

private:
    void keepSmallWords();
    void changeEntry(int index);

    std::shared_ptr<const engine::SearchSetup> m_setup;
    std::unique_ptr<engine::SearchEngine> m_ownEngine;
    engine::SearchEngine& m_engine;
    InsertDeleteCaseArgs m_arguments;
    std::optional<text::SmallWords> m_smallWords;
    text::CaseCoin m_caseCoin; // empty: the clock's
    // The entry in hand, its part and what was made of it, their room kept from entry to entry.
    filelist::EntrySnapshot m_entry;
    Text m_part;
    PartChange m_change;
    bool m_needsFileTime = false;
};

} // namespace morwick::operations

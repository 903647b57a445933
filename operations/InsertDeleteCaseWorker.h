#pragma once

// Insert a text at a border, delete the characters between two borders, or change the case,
// over the work parts of the list's names (or of the selected ones). Every run keeps one undo
// step of every entry it visits.

#include "filelist/FileEntry.h"
#include "filelist/WorkPart.h"
#include "operations/Border.h"
#include "operations/ListWorker.h"
#include "text/ChangeCase.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace morwick::engine {
class SearchEngine;
struct SearchSetup;
} // namespace morwick::engine

namespace morwick::operations {

enum class InsertDeleteCaseMode : std::uint8_t { Insert = 0, Delete = 1, ChangeCase = 2 };

struct InsertDeleteCaseArgs {
    // The engine's useParams to set before the run takes its setup; none leaves it as it is (as
    // "Change case" does).
    std::optional<bool> useParams;
    InsertDeleteCaseMode mode = InsertDeleteCaseMode::Insert;
    Text insertText;  // Insert
    Border border1;   // Insert: the insertion border; Delete: one end
    Border border2;   // Insert: the same as Border1; Delete: the other end
    int caseMode = 0; // changeCase: 0..7
    const text::SmallWords* smallWords = nullptr; // changeCase; copied by the worker
    bool selectionOnly = false;
    // The part of the names changed.
    filelist::WorkMode workMode = filelist::WorkMode::Name;
    bool operator==(const InsertDeleteCaseArgs&) const = default;

    static InsertDeleteCaseArgs insert(Text text, Border at, bool selectionOnly = false) {
        InsertDeleteCaseArgs a;
        a.mode = InsertDeleteCaseMode::Insert;
        a.insertText = std::move(text);
        a.border1 = a.border2 = at;
        a.selectionOnly = selectionOnly;
        return a;
    }
    static InsertDeleteCaseArgs deletion(Border from, Border to, bool selectionOnly = false) {
        InsertDeleteCaseArgs a;
        a.mode = InsertDeleteCaseMode::Delete;
        a.border1 = from;
        a.border2 = to;
        a.selectionOnly = selectionOnly;
        return a;
    }
    static InsertDeleteCaseArgs changeCase(int caseMode, const text::SmallWords* smallWords,
                                           bool selectionOnly = false) {
        InsertDeleteCaseArgs a;
        a.mode = InsertDeleteCaseMode::ChangeCase;
        a.caseMode = caseMode;
        a.smallWords = smallWords;
        a.selectionOnly = selectionOnly;
        return a;
    }
};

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
    // Insert and delete into text, with the report in report and image; false when a border
    // lies outside the text and text is not to be written.
    bool insertOrDelete(int index, const filelist::EntrySnapshot& entry, Text& text, Text& report,
                        filelist::StateImage& image);

    std::shared_ptr<const engine::SearchSetup> m_setup;
    std::unique_ptr<engine::SearchEngine> m_ownEngine;
    engine::SearchEngine& m_engine;
    InsertDeleteCaseArgs m_arguments;
    std::optional<text::SmallWords> m_smallWords;
    bool m_needsFileTime = false;
};

} // namespace morwick::operations

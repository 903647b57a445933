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

class TZbSearchEngine;
struct TSearchSetup;

enum class TIdcMode : std::uint8_t { Insert = 0, Delete = 1, ChangeCase = 2 };

struct TIdcArguments {
    // The engine's UseParams to set before the run takes its setup; none leaves it as it is (as
    // "Change case" does).
    std::optional<bool> UseParams;
    TIdcMode Mode = TIdcMode::Insert;
    TText InsertText;                        // Insert
    TBorder Border1;                         // Insert: the insertion border; Delete: one end
    TBorder Border2;                         // Insert: the same as Border1; Delete: the other end
    int CaseMode = 0;                        // ChangeCase: 0..7
    const TSmallWords* SmallWords = nullptr; // ChangeCase; copied by the worker
    bool SelectionOnly = false;
    bool operator==(const TIdcArguments&) const = default;

    static TIdcArguments Insert(TText text, TBorder at, bool selectionOnly = false) {
        TIdcArguments a;
        a.Mode = TIdcMode::Insert;
        a.InsertText = std::move(text);
        a.Border1 = a.Border2 = at;
        a.SelectionOnly = selectionOnly;
        return a;
    }
    static TIdcArguments Delete(TBorder from, TBorder to, bool selectionOnly = false) {
        TIdcArguments a;
        a.Mode = TIdcMode::Delete;
        a.Border1 = from;
        a.Border2 = to;
        a.SelectionOnly = selectionOnly;
        return a;
    }
    static TIdcArguments Case(int caseMode, const TSmallWords* smallWords,
                              bool selectionOnly = false) {
        TIdcArguments a;
        a.Mode = TIdcMode::ChangeCase;
        a.CaseMode = caseMode;
        a.SmallWords = smallWords;
        a.SelectionOnly = selectionOnly;
        return a;
    }
};

class ThrIDC : public TZbListWorker {
public:
    // engine gives the parameters of the inserted text (when its UseParams is on); it is used
    // by this run only until it ends and is not owned.
    ThrIDC(TFileList& list, TZbUndo& undo, TZbSearchEngine& engine, TWorkMode workMode,
           TIdcArguments arguments);
    // The run expands parameters with an engine of its own built from setup, which it keeps.
    ThrIDC(TFileList& list, TZbUndo& undo, std::shared_ptr<const TSearchSetup> setup,
           TWorkMode workMode, TIdcArguments arguments);
    ~ThrIDC() override;

    // What the run was set up with; null when it was handed an engine.
    const TSearchSetup* Setup() const { return setup_.get(); }

protected:
    void Prepare() override;
    void Execute() override;

private:
    void ChangeEntry(int index);
    // Insert and delete into text, with the report in report and image; false when a border
    // lies outside the text and text is not to be written.
    bool InsertOrDelete(int index, const TEntrySnapshot& entry, TText& text, TText& report,
                        TStateImage& image);

    std::shared_ptr<const TSearchSetup> setup_;
    std::unique_ptr<TZbSearchEngine> ownEngine_;
    TZbSearchEngine& engine_;
    TWorkMode workMode_;
    TIdcArguments arguments_;
    std::optional<TSmallWords> smallWords_;
};

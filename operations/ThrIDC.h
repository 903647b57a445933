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
#include <optional>

class TZbSearchEngine;

enum class TIdcMode : std::uint8_t { Insert = 0, Delete = 1, ChangeCase = 2 };

struct TIdcArguments {
    TIdcMode Mode = TIdcMode::Insert;
    TText InsertText;                        // Insert
    TBorder Border1;                         // Insert: the insertion border; Delete: one end
    TBorder Border2;                         // Insert: the same as Border1; Delete: the other end
    int CaseMode = 0;                        // ChangeCase: 0..7
    const TSmallWords* SmallWords = nullptr; // ChangeCase; copied by the worker
    bool SelectionOnly = false;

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

protected:
    void Prepare() override;
    void Execute() override;

private:
    void ChangeEntry(int index);
    // Insert and delete into text, with the report in report and image; false when a border
    // lies outside the text and text is not to be written.
    bool InsertOrDelete(int index, const TEntrySnapshot& entry, TText& text, TText& report,
                        TStateImage& image);

    TZbSearchEngine& engine_;
    TWorkMode workMode_;
    TIdcArguments arguments_;
    std::optional<TSmallWords> smallWords_;
};

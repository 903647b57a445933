#pragma once

// What a run of insert, delete or change case is started with.

#include "filelist/WorkPart.h"
#include "operations/Border.h"
#include "text/ChangeCase.h"
#include "text/Text.h"

#include <cstdint>
#include <optional>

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
    // changeCase: the random choices of modes 6 and 7 from this seed, entry after entry in list
    // order; none: from the clock.
    std::optional<std::uint64_t> caseSeed;
    bool selectionOnly = false;
    // The part of the names changed.
    filelist::WorkMode workMode = filelist::WorkMode::Name;
    // changeCase: which characters the case modes take for letters.
    text::CaseLetters caseLetters = text::CaseLetters::Ascii;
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

} // namespace morwick::operations

#include "ui/ActionRules.h"

std::optional<bool> EnabledByRules(TActionId id, const TActionFacts& facts) {
    const bool idle = !facts.Running;
    const bool entries = facts.Entries > 0;
    const bool selected = facts.Selected > 0;
    switch (id) {
    case acUndo:
        return facts.UndoSteps > 0 && idle;
    case acCut:
    case acCopy:
    case acPaste:
        return facts.Focus;
    case acDelete:
        return facts.Focus && idle;
    case acSelectAll:
    case acInvertSelection:
        return entries;
    case acClearList:
    case acApplyChanges:
    case acExecFile:
    case acFindDuplicats:
    case acClearReports:
        return entries && idle;
    case acCrop:
    case acRemoveDead:
    case acOriginalNames:
    case acReloadTags:
    case acDeleteItem:
    case acPhysiclyDelete:
        return selected && idle;
    case puCopyName:
    case puCopyOriginalName:
    case puCopyPath:
        return selected;
    case acSearchWin:
    case acIDWin:
    case acCaseWin:
    case acHelp:
    case acAbout:
    case acExit:
        return true;
    default:
        return std::nullopt;
    }
}

bool IsAddCommand(TActionId id) {
    return id == acAddFiles || id == acAddFolder || id == acAddFolderTree;
}

bool IsInsertCommand(TActionId id) {
    return id >= acIWChar && id <= acIPIndex;
}

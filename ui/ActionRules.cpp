#include "ui/ActionRules.h"

namespace morwick::ui {

std::optional<bool> enabledByRules(action::Id id, const ActionFacts& facts) {
    const bool idle = !facts.running;
    const bool entries = facts.entries > 0;
    const bool selected = facts.selected > 0;
    switch (id) {
    case action::Undo:
        return facts.undoSteps > 0 && idle;
    case action::UndoApply:
        // The batch may be from an earlier run: the list need not hold its files.
        return idle;
    case action::Cut:
    case action::Copy:
    case action::Paste:
        return facts.focus;
    case action::Delete:
        return facts.focus && idle;
    case action::SelectAll:
    case action::InvertSelection:
        return entries;
    case action::ClearList:
    case action::ApplyChanges:
    case action::CheckChanges:
    case action::ApplyResolved:
    case action::OpenFile:
    case action::FindDuplicates:
    case action::ClearReports:
        return entries && idle;
    case action::Crop:
    case action::RemoveDead:
    case action::OriginalNames:
    case action::ReloadTags:
    case action::NormalizeNames:
    case action::DeleteItem:
    case action::DeleteFile:
        return selected && idle;
    case action::CopyName:
    case action::CopyOriginalName:
    case action::CopyPath:
        return selected;
    case action::SearchPanel:
    case action::InsertDeletePanel:
    case action::CasePanel:
    case action::Help:
    case action::About:
    case action::Exit:
        return true;
    default:
        return std::nullopt;
    }
}

bool isAddCommand(action::Id id) {
    return id == action::AddFiles || id == action::AddFolder || id == action::AddFolderTree;
}

bool isInsertCommand(action::Id id) {
    return (id >= action::InsertCharsWildcard && id <= action::InsertHeightParam) ||
           id == action::InsertCounterParam;
}

} // namespace morwick::ui

#include "filelist/UndoHistory.h"

TZbUndo::TZbUndo() = default;
TZbUndo::~TZbUndo() = default;

void TZbUndo::BeginStep(TFileList& list, TUndoKind kind) {
    if (steps_.size() >= static_cast<std::size_t>(Limit))
        steps_.pop_front();
    steps_.push_back(MakeUndoStep(kind, list));
    count_.store(static_cast<int>(steps_.size()));
    Changed();
}

void TZbUndo::RecordEntry(int index) {
    if (!steps_.empty())
        steps_.back()->Record(index);
}

void TZbUndo::ReserveEntries(int count) {
    if (!steps_.empty() && count > 0)
        steps_.back()->Reserve(static_cast<std::size_t>(count));
}

void TZbUndo::Undo() {
    if (steps_.empty())
        return;
    std::unique_ptr<TZbUStep> newest = std::move(steps_.back());
    steps_.pop_back();
    count_.store(static_cast<int>(steps_.size()));
    newest->Revert();
    newest.reset();
    Changed();
}

void TZbUndo::Clear() {
    steps_.clear();
    count_.store(0);
    Changed();
}

void TZbUndo::Changed() {
    if (onChange_)
        onChange_();
}

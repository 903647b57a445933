#include "filelist/UndoHistory.h"

namespace morwick::filelist {

UndoHistory::UndoHistory() = default;
UndoHistory::~UndoHistory() = default;

void UndoHistory::beginStep(FileList& list, UndoKind kind) {
    if (!m_recording) {
        changed();
        return;
    }
    if (m_steps.size() >= static_cast<std::size_t>(limit))
        m_steps.pop_front();
    m_steps.push_back(makeUndoStep(kind, list));
    m_count.store(static_cast<int>(m_steps.size()));
    changed();
}

void UndoHistory::recordEntry(int index) {
    if (!m_steps.empty())
        m_steps.back()->record(index);
}

void UndoHistory::reserveEntries(int count) {
    if (!m_steps.empty() && count > 0)
        m_steps.back()->reserve(static_cast<std::size_t>(count));
}

void UndoHistory::undo() {
    if (m_steps.empty())
        return;
    std::unique_ptr<UndoStep> newest = std::move(m_steps.back());
    m_steps.pop_back();
    m_count.store(static_cast<int>(m_steps.size()));
    newest->revert();
    newest.reset();
    changed();
}

void UndoHistory::clear() {
    m_steps.clear();
    m_count.store(0);
    changed();
}

void UndoHistory::setRecording(bool on) {
    m_recording = on;
    if (!on && !m_steps.empty())
        clear();
}

void UndoHistory::changed() {
    if (m_onChange)
        m_onChange();
}

} // namespace morwick::filelist

#include "session/Session.h"

#include "engine/SearchSetup.h"
#include "operations/FileCommands.h"
#include "operations/ThrAddFiles.h"
#include "operations/ThrAddFolder.h"
#include "operations/ThrApply.h"
#include "operations/ThrDuplicates.h"
#include "operations/ThrIDC.h"
#include "operations/ThrSearch.h"
#include "session/SessionObserver.h"

#include <algorithm>

TSession::TSession(IWorkerHost& host) : running_(host) {
    // The design keys, "~title" to "~index": without them no parameter expands.
    engine_.SetParameterKeys(StandardParameterKeys());
    engine_.Params().SyncKeys(engine_.ParameterKeys());
    undo_.SetOnChange([this] { UndoChanged(); });
}

TSession::~TSession() {
    // The worker finishes the entry in hand; then nothing of it touches the list.
    running_.StopAndWait();
    undo_.SetOnChange(nullptr);
}

void TSession::AddObserver(ISessionObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void TSession::RemoveObserver(ISessionObserver* observer) {
    std::erase(observers_, observer);
}

void TSession::EntriesChanged() {
    for (ISessionObserver* observer : observers_)
        observer->EntriesChanged();
}

void TSession::NamesChanged() {
    for (ISessionObserver* observer : observers_)
        observer->NamesChanged();
}

void TSession::UndoChanged() {
    for (ISessionObserver* observer : observers_)
        observer->UndoChanged();
}

bool TSession::Start(std::unique_ptr<TZbThread> worker) {
    if (!worker || running_.IsRunning())
        return false;
    if (workerSetup_)
        workerSetup_(*worker);
    return running_.Start(std::move(worker));
}

bool TSession::Add(const TAddArguments& args) {
    if (running_.IsRunning())
        return false;
    switch (args.What) {
    case TAddWhat::Files:
        return Start(std::make_unique<ThrAddFiles>(list_, undo_, args.Files));
    case TAddWhat::Folder:
    case TAddWhat::FolderTree:
        return Start(std::make_unique<ThrAddFolder>(list_, undo_, args.Folder,
                                                    args.What == TAddWhat::FolderTree));
    }
    return false;
}

bool TSession::Search(const TSearchArgs& args, TWorkMode workMode) {
    // Refused before the engine is touched: the running search keeps what the next one was set.
    if (running_.IsRunning())
        return false;
    ApplyToEngine(args, engine_);
    return Start(std::make_unique<ThrSearch>(list_, undo_, TakeSearchSetup(engine_), workMode,
                                             args.SelectionOnly, args.Replace.has_value()));
}

bool TSession::ChangeNames(const TIdcArguments& args, TWorkMode workMode) {
    if (running_.IsRunning())
        return false;
    ApplyToEngine(args, engine_);
    return Start(std::make_unique<ThrIDC>(list_, undo_, TakeSearchSetup(engine_), workMode, args));
}

bool TSession::Apply() {
    return !running_.IsRunning() && Start(std::make_unique<ThrApply>(list_, undo_));
}

bool TSession::FindDuplicates() {
    return !running_.IsRunning() && Start(std::make_unique<ThrDuplicates>(list_, undo_));
}

void TSession::DeleteEntries() {
    DeleteListItems(list_, undo_);
    EntriesChanged();
}

int TSession::DeleteFiles(const TAskDelete& ask) {
    const int deleted = PhysiclyDeleteFiles(list_, undo_, ask);
    EntriesChanged();
    return deleted;
}

void TSession::Crop() {
    CropSelection(list_, undo_);
    EntriesChanged();
}

void TSession::RemoveDead() {
    RemoveInvalidItems(list_, undo_);
    EntriesChanged();
}

void TSession::RevertNames() {
    RevertChanges(list_, undo_);
    NamesChanged();
}

void TSession::ReloadTags() {
    ::ReloadTags(list_, undo_);
}

void TSession::ClearReports() {
    ::ClearReports(list_, undo_);
}

void TSession::ClearList() {
    ClearFileList(list_, undo_);
    EntriesChanged();
}

void TSession::UndoLast() {
    undo_.Undo();
    NamesChanged();
    EntriesChanged();
}

void TSession::SortBy(TListColumn column) {
    if (running_.IsRunning() || static_cast<int>(column) < 0 ||
        static_cast<int>(column) >= ListColumnCount)
        return;
    SortByColumn(list_, directions_, column);
}

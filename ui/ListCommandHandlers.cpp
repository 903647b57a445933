#include "ui/ListCommandHandlers.h"

#include "filelist/ListCommands.h"
#include "operations/FileCommands.h"
#include "ui/MainDialogs.h"
#include "ui/MainForm.h"
#include "ui/NameEditor.h"
#include "ui/QtText.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

TListCommandHandlers::TListCommandHandlers(TMainForm& form, QObject* parent)
    : QObject(parent), form_(form) {
    const auto on = [this](TActionId id, void (TListCommandHandlers::*handler)()) {
        connect(form_.Action(id), &QAction::triggered, this, handler);
    };
    on(acDeleteItem, &TListCommandHandlers::acDeleteItemExecute);
    on(acPhysiclyDelete, &TListCommandHandlers::acPhysiclyDeleteExecute);
    on(acCrop, &TListCommandHandlers::acCropExecute);
    on(acRemoveDead, &TListCommandHandlers::acRemoveDeadExecute);
    on(acOriginalNames, &TListCommandHandlers::acOriginalNamesExecute);
    on(acReloadTags, &TListCommandHandlers::acReloadTagsExecute);
    on(acClearReports, &TListCommandHandlers::acClearReportsExecute);
    on(acClearList, &TListCommandHandlers::acClearListExecute);
    on(acExecFile, &TListCommandHandlers::acExecFileExecute);
    const std::pair<TActionId, TCopyWhat> copies[] = {{puCopyName, TCopyWhat::Name},
                                                      {puCopyOriginalName, TCopyWhat::OriginalName},
                                                      {puCopyPath, TCopyWhat::Path}};
    for (const auto& [id, what] : copies) {
        connect(form_.Action(id), &QAction::triggered, this,
                [this, what] { CopyToClipboard(static_cast<int>(what)); });
    }
}

void TListCommandHandlers::Removed() {
    form_.UpdateFileCount();
    form_.UpdateActions();
}

void TListCommandHandlers::acDeleteItemExecute() {
    DeleteListItems(form_.List(), form_.Undo());
    Removed();
}

void TListCommandHandlers::acPhysiclyDeleteExecute() {
    PhysiclyDeleteFiles(form_.List(), form_.Undo(), [this](const TText& question) {
        return form_.Dialogs().AskYesNoCancel(&form_, ToQString(question));
    });
    Removed();
}

void TListCommandHandlers::acCropExecute() {
    CropSelection(form_.List(), form_.Undo());
    Removed();
}

void TListCommandHandlers::acRemoveDeadExecute() {
    RemoveInvalidItems(form_.List(), form_.Undo());
    Removed();
}

void TListCommandHandlers::acOriginalNamesExecute() {
    RevertChanges(form_.List(), form_.Undo());
    // The editor shows the reverted name, so that a later Enter does not write the old one back.
    form_.NameEditor().RefreshNameEditor();
}

void TListCommandHandlers::acReloadTagsExecute() {
    ReloadTags(form_.List(), form_.Undo());
}

void TListCommandHandlers::acClearReportsExecute() {
    ClearReports(form_.List(), form_.Undo());
}

void TListCommandHandlers::acClearListExecute() {
    ClearFileList(form_.List(), form_.Undo());
    Removed();
}

void TListCommandHandlers::acExecFileExecute() {
    const int current = form_.List().CurrentIndex();
    if (current >= 0) {
        form_.Dialogs().OpenWithDesktop(ToQString(form_.List().EntryOriginalPath(current)));
    }
}

void TListCommandHandlers::ListViewDblClick() {
    acExecFileExecute();
}

void TListCommandHandlers::ListViewColumnClick(int column) {
    if (form_.Running() || column < 0 || column >= ListColumnCount) {
        return;
    }
    SortByColumn(form_.List(), directions_, static_cast<TListColumn>(column));
}

void TListCommandHandlers::CopyToClipboard(int what) {
    if (const auto text = CopyEntryText(form_.List(), static_cast<TCopyWhat>(what))) {
        QGuiApplication::clipboard()->setText(ToQString(*text));
    }
}

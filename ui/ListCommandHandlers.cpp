#include "ui/ListCommandHandlers.h"

#include "session/Session.h"
#include "ui/MainActions.h"
#include "ui/QtText.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

TListCommandHandlers::TListCommandHandlers(TSession& session, const TMainActions& actions,
                                           TDialogSource dialogs, QWidget* window, QObject* parent)
    : QObject(parent), session_(session), dialogs_(std::move(dialogs)), window_(window) {
    const auto on = [this, &actions](TActionId id, auto handler) {
        connect(actions[id], &QAction::triggered, this, handler);
    };
    on(acDeleteItem, [this] { session_.DeleteEntries(); });
    on(acPhysiclyDelete, [this] { acPhysiclyDeleteExecute(); });
    on(acCrop, [this] { session_.Crop(); });
    on(acRemoveDead, [this] { session_.RemoveDead(); });
    on(acOriginalNames, [this] { session_.RevertNames(); });
    on(acReloadTags, [this] { session_.ReloadTags(); });
    on(acClearReports, [this] { session_.ClearReports(); });
    on(acClearList, [this] { session_.ClearList(); });
    on(acExecFile, [this] { acExecFileExecute(); });
    const std::pair<TActionId, TCopyWhat> copies[] = {{puCopyName, TCopyWhat::Name},
                                                      {puCopyOriginalName, TCopyWhat::OriginalName},
                                                      {puCopyPath, TCopyWhat::Path}};
    for (const auto& [id, what] : copies) {
        connect(actions[id], &QAction::triggered, this,
                [this, what] { CopyToClipboard(static_cast<int>(what)); });
    }
}

void TListCommandHandlers::acPhysiclyDeleteExecute() {
    session_.DeleteFiles([this](const TText& question) {
        return dialogs_().AskYesNoCancel(window_, ToQString(question));
    });
}

void TListCommandHandlers::acExecFileExecute() {
    const TFileList& list = session_.List();
    const int current = list.CurrentIndex();
    if (current >= 0) {
        dialogs_().OpenWithDesktop(ToQString(list.EntryOriginalPath(current)));
    }
}

void TListCommandHandlers::ListViewDblClick() {
    acExecFileExecute();
}

void TListCommandHandlers::ListViewColumnClick(int column) {
    if (column < 0 || column >= ListColumnCount) {
        return;
    }
    session_.SortBy(static_cast<TListColumn>(column));
}

void TListCommandHandlers::CopyToClipboard(int what) {
    if (const auto text = session_.CopyText(static_cast<TCopyWhat>(what))) {
        QGuiApplication::clipboard()->setText(ToQString(*text));
    }
}

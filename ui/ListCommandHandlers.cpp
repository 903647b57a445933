#include "ui/ListCommandHandlers.h"

#include "session/Session.h"
#include "ui/MainActions.h"
#include "ui/QtText.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

namespace morwick::ui {

ListCommandHandlers::ListCommandHandlers(session::Session& session, const MainActions& actions,
                                         DialogSource dialogs, QWidget* window, QObject* parent)
    : QObject(parent), m_session(session), m_dialogs(std::move(dialogs)), m_window(window) {
    const auto on = [this, &actions](action::Id id, auto handler) {
        connect(actions[id], &QAction::triggered, this, handler);
    };
    on(action::DeleteItem, [this] { m_session.deleteEntries(); });
    on(action::DeleteFile, [this] { onDeleteFiles(); });
    on(action::Crop, [this] { m_session.crop(); });
    on(action::RemoveDead, [this] { m_session.removeDead(); });
    on(action::OriginalNames, [this] { m_session.revertNames(); });
    on(action::ReloadTags, [this] { m_session.reloadTags(); });
    on(action::NormalizeNames, [this] { m_session.normalizeNames(); });
    on(action::ClearReports, [this] { m_session.clearReports(); });
    on(action::ClearList, [this] { m_session.clearList(); });
    on(action::OpenFile, [this] { onOpenFile(); });
    const std::pair<action::Id, filelist::CopyWhat> copies[] = {
        {action::CopyName, filelist::CopyWhat::Name},
        {action::CopyOriginalName, filelist::CopyWhat::OriginalName},
        {action::CopyPath, filelist::CopyWhat::Path}};
    for (const auto& [id, what] : copies) {
        connect(actions[id], &QAction::triggered, this,
                [this, what = what] { copyToClipboard(static_cast<int>(what)); });
    }
}

void ListCommandHandlers::onDeleteFiles() {
    m_session.deleteFiles([this](const Text& question) {
        return m_dialogs().askToDelete(m_window, toQString(question));
    });
}

void ListCommandHandlers::onOpenFile() {
    const filelist::FileList& list = m_session.list();
    const int current = list.currentIndex();
    if (current >= 0) {
        m_dialogs().openWithDesktop(toQString(list.entryOriginalPath(current)));
    }
}

void ListCommandHandlers::onDoubleClicked() {
    onOpenFile();
}

void ListCommandHandlers::onHeaderClicked(int column) {
    if (column < 0 || column >= filelist::ListColumnCount) {
        return;
    }
    m_session.sortBy(static_cast<filelist::ListColumn>(column));
}

void ListCommandHandlers::copyToClipboard(int what) {
    if (const auto text = m_session.copyText(static_cast<filelist::CopyWhat>(what))) {
        QGuiApplication::clipboard()->setText(toQString(*text));
    }
}

} // namespace morwick::ui

#include "ui/MainActions.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QWidget>

namespace {

// clang-format off
constexpr TActionInfo Table[] = {
    {acClearList, "acClearList", "&Clear file list", "Ctrl+Backspace", "Clear all items from the file list", "clear-list", ""},
    {acAddFiles, "acAddFiles", "A&dd file(s)...", "Ctrl+F", "Add one or more files in to the list", "add-files", ""},
    {acAddFolder, "acAddFolder", "Add &folder...", "", "Add single folder in to the list", "add-folder", ""},
    {acAddFolderTree, "acAddFolderTree", "Add f&older tree...", "Ctrl+T", "Add folder and all of it's subfolders in to the list", "add-folder-tree", ""},
    {acApplyChanges, "acApplyChanges", "A&pply Changes", "F12", "Rename files on HD using information from the list", "apply-changes", ""},
    {acExit, "acExit", "E&xit", "Alt+F4", "Close this program", "exit", "application-exit"},
    {acUndo, "acUndo", "&Undo", "Ctrl+Z", "Cancel last change you made", "undo", ""},
    {acCut, "acCut", "&Cut", "Ctrl+X", "Cut text on to clipboard", "cut", "edit-cut"},
    {acCopy, "acCopy", "C&opy", "Ctrl+C", "Copy text on to clipboard", "copy", "edit-copy"},
    {acPaste, "acPaste", "&Paste", "Ctrl+V", "Paste text from clipboard", "paste", "edit-paste"},
    {acDelete, "acDelete", "&Delete", "Del", "Delete selected items from the list", "", "edit-delete"},
    {acDeleteItem, "acDeleteItem", "Dele&te list item(s)", "Ctrl+Del", "Remove selected items from the file list", "delete-item", ""},
    {acPhysiclyDelete, "acPhysiclyDelete", "P&hysicly delete file(s)", "Ctrl+Shift+Del", "Delete selected items (files) from hard disk", "delete-file", ""},
    {acSelectAll, "acSelectAll", "&Select All", "Ctrl+A", "Select all items on the list", "", "edit-select-all"},
    {acInvertSelection, "acInvertSelection", "&Invert selection", "Ctrl+I", "Invert selection of items", "", ""},
    {acCrop, "acCrop", "C&rop selection", "Ctrl+P", "Delete all items except currently sellected ones", "", ""},
    {acFindDuplicats, "acFindDuplicats", "Find duplicates", "", "Find items with same file name among the all files on the list", "find-duplicates", ""},
    {acExecFile, "acExecFile", "E&xecute file", "Ctrl+Enter", "Run or open selected file", "exec-file", ""},
    {acRemoveDead, "acRemoveDead", "R&emove invalid items", "", "Remove all items that are not valid any more (files are moved or deleted) from the selection", "", ""},
    {acOriginalNames, "acOriginalNames", "Re&vert changes", "", "Set original file names to the selection", "", ""},
    {acReloadTags, "acReloadTags", "Re&load ID3 tags", "", "Reload ID3 tags from HD, for the selected items", "", ""},
    {acIWChar, "acIWChar", "&Insert characters wildcard", "", "Insert characters wildcard", "", ""},
    {acIWText, "acIWText", "I&nsert text wildcard", "", "Insert text wildcard", "", ""},
    {acIWDigit, "acIWDigit", "In&sert digits wildcard", "", "Insert digits wildcard", "", ""},
    {acIWNumber, "acIWNumber", "Insert n&umber wildcard", "", "Insert number wildcard", "", ""},
    {acIWOpenVar, "acIWOpenVar", "&Open user variable", "", "Open user variable", "", ""},
    {acIWCloseVar, "acIWCloseVar", "&Close user variable", "", "Close user variable", "", ""},
    {acIPID31, "acIPID31", "Ins&ert ID3 Title parameter", "Ctrl+1", "Insert ID3 Title parameter", "", ""},
    {acIPID32, "acIPID32", "Inse&rt ID3 Artist parameter", "Ctrl+2", "Insert ID3 Artist parameter", "", ""},
    {acIPID33, "acIPID33", "Inser&t ID3 Album parameter", "Ctrl+3", "Insert ID3 Album parameter", "", ""},
    {acIPID34, "acIPID34", "Insert I&D3 Comment parameter", "Ctrl+4", "Insert ID3 Comment parameter", "", ""},
    {acIPID35, "acIPID35", "Insert ID&3 Year parameter", "Ctrl+5", "Insert ID3 Year parameter", "", ""},
    {acIPID36, "acIPID36", "Insert ID3 Tr&ack number parameter", "Ctrl+6", "Insert ID3 Track number parameter", "", ""},
    {acIPID37, "acIPID37", "Insert ID3 &genre parameter", "Ctrl+7", "Insert ID3 genre parameter", "", ""},
    {acIPName, "acIPName", "Insert &file name parameter", "Ctrl+8", "Insert file name parameter", "", ""},
    {acIPFolder, "acIPFolder", "Insert fo&lder name parameter", "Ctrl+9", "Insert folder name parameter", "", ""},
    {acIPIndex, "acIPIndex", "Insert ite&m index parameter", "Ctrl+0", "Insert item index parameter", "", ""},
    {acSearchWin, "acSearchWin", "&Search and replace", "F6", "Search and replace text", "search-replace", ""},
    {acIDWin, "acIDWin", "&Insert and delete", "F7", "Insert or delete text on some position", "insert-delete", ""},
    {acCaseWin, "acCaseWin", "&Change case", "F8", "Change text case to uppercase, lowercase, etc.", "change-case", ""},
    {acClearReports, "acClearReports", "C&lear reports", "F10", "Clear column with reports and icons representing them", "clear-reports", ""},
    {acHelp, "acHelp", "&Help", "F1", "Open program's help file", "help", ""},
    {acAbout, "acAbout", "&About...", "", "About this program", "about", ""},
    {puCopyName, "puCopyName", "Copy file name", "", "Copy file name on to clipboard", "", ""},
    {puCopyOriginalName, "puCopyOriginalName", "Copy original name", "", "Copy original file name (before changes) on to clipboard", "", ""},
    {puCopyPath, "puCopyPath", "Copy path", "", "Copy file path to clipboard", "", ""},
};
// clang-format on

constexpr bool TableInOrder() {
    int index = 0;
    for (const auto& info : Table) {
        if (info.Id != index++) {
            return false;
        }
    }
    return index == ActionCount;
}
static_assert(TableInOrder(), "one row per action, in the order of TActionId");

QList<QKeySequence> Shortcuts(const char* text) {
    const auto sequence =
        QKeySequence::fromString(QString::fromLatin1(text), QKeySequence::PortableText);
    if (sequence.isEmpty()) {
        return {};
    }
    // Enter means both keys, as on the keyboards the captions were written for; the menu shows
    // the first.
    if (sequence[0].key() == Qt::Key_Enter) {
        return {sequence, QKeySequence(sequence[0].keyboardModifiers() | Qt::Key_Return)};
    }
    return {sequence};
}

QIcon Icon(const TActionInfo& info) {
    const QIcon own = *info.Icon ? QIcon(IconPath(info.Icon)) : QIcon();
    return *info.Theme ? QIcon::fromTheme(QString::fromLatin1(info.Theme), own) : own;
}

} // namespace

std::span<const TActionInfo> ActionTable() {
    return Table;
}

QString IconPath(const char* name) {
    // The pictures are compiled into this static library, so nothing else refers to them.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(Icons);
        return true;
    }();
    (void)loaded;
    return QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(name));
}

TMainActions::TMainActions(QWidget* window) {
    for (const auto& info : Table) {
        auto* action = new QAction(Icon(info), QString::fromLatin1(info.Caption), window);
        action->setObjectName(QString::fromLatin1(info.Name));
        action->setToolTip(QString::fromLatin1(info.Hint));
        action->setStatusTip(QString::fromLatin1(info.Hint));
        if (info.Id < CommandCount) {
            action->setShortcuts(Shortcuts(info.Shortcut));
            action->setShortcutContext(Qt::WindowShortcut);
            window->addAction(action);
        }
        actions[info.Id] = action;
    }
    actions[acUndo]->setEnabled(false);
}

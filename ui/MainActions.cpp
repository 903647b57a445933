#include "ui/MainActions.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QWidget>

// Outside every namespace, as Qt's resource macro needs.
static void initIconResources() {
    Q_INIT_RESOURCE(Icons);
}

namespace morwick::ui {

namespace {

// clang-format off
constexpr ActionInfo Table[] = {
    {action::ClearList, "acClearList", "&Clear file list", "Ctrl+Backspace", "Clear all items from the file list", "clear-list", ""},
    {action::AddFiles, "acAddFiles", "A&dd file(s)...", "Ctrl+F", "Add one or more files in to the list", "add-files", "document-open"},
    {action::AddFolder, "acAddFolder", "Add &folder...", "", "Add single folder in to the list", "add-folder", ""},
    {action::AddFolderTree, "acAddFolderTree", "Add f&older tree...", "Ctrl+T", "Add folder and all of it's subfolders in to the list", "add-folder-tree", ""},
    {action::ApplyChanges, "acApplyChanges", "A&pply Changes", "F12", "Rename files on HD using information from the list", "apply-changes", ""},
    {action::CheckChanges, "acCheckChanges", "Chec&k Changes", "Ctrl+F12", "Tell what applying the changes would do, without renaming any file", "check-changes", ""},
    {action::ApplyResolved, "acApplyResolved", "Apply Changes, &Resolving Chains and Swaps", "Shift+F12", "Rename files on HD, in an order that lets chains and swaps of names go through", "", ""},
    {action::UndoApply, "acUndoApply", "&Undo Last Apply", "Ctrl+Shift+Z", "Rename files on HD back to the names they had before the last apply", "", ""},
    {action::Exit, "acExit", "E&xit", "Alt+F4", "Close this program", "exit", "application-exit"},
    {action::Undo, "acUndo", "&Undo", "Ctrl+Z", "Cancel last change you made", "undo", "edit-undo"},
    {action::Cut, "acCut", "&Cut", "Ctrl+X", "Cut text on to clipboard", "cut", "edit-cut"},
    {action::Copy, "acCopy", "C&opy", "Ctrl+C", "Copy text on to clipboard", "copy", "edit-copy"},
    {action::Paste, "acPaste", "&Paste", "Ctrl+V", "Paste text from clipboard", "paste", "edit-paste"},
    {action::Delete, "acDelete", "&Delete", "Del", "Delete selected items from the list", "delete-item", "edit-delete"},
    {action::DeleteItem, "acDeleteItem", "Dele&te list item(s)", "Ctrl+Del", "Remove selected items from the file list", "delete-item", ""},
    {action::DeleteFile, "acPhysiclyDelete", "P&hysicly delete file(s)", "Ctrl+Shift+Del", "Delete selected items (files) from hard disk", "delete-file", ""},
    {action::SelectAll, "acSelectAll", "&Select All", "Ctrl+A", "Select all items on the list", "", "edit-select-all"},
    {action::InvertSelection, "acInvertSelection", "&Invert selection", "Ctrl+I", "Invert selection of items", "", ""},
    {action::Crop, "acCrop", "C&rop selection", "Ctrl+P", "Delete all items except currently sellected ones", "", ""},
    {action::FindDuplicates, "acFindDuplicats", "Find duplicates", "", "Find items with same file name among the all files on the list", "find-duplicates", ""},
    {action::OpenFile, "acExecFile", "E&xecute file", "Ctrl+Enter", "Run or open selected file", "exec-file", ""},
    {action::RemoveDead, "acRemoveDead", "R&emove invalid items", "", "Remove all items that are not valid any more (files are moved or deleted) from the selection", "", ""},
    {action::OriginalNames, "acOriginalNames", "Re&vert changes", "", "Set original file names to the selection", "", ""},
    {action::ReloadTags, "acReloadTags", "Re&load ID3 tags", "", "Reload ID3 tags from HD, for the selected items", "", ""},
    {action::InsertCharsWildcard, "acIWChar", "&Insert characters wildcard", "", "Insert characters wildcard", "", ""},
    {action::InsertTextWildcard, "acIWText", "I&nsert text wildcard", "", "Insert text wildcard", "", ""},
    {action::InsertDigitsWildcard, "acIWDigit", "In&sert digits wildcard", "", "Insert digits wildcard", "", ""},
    {action::InsertNumberWildcard, "acIWNumber", "Insert n&umber wildcard", "", "Insert number wildcard", "", ""},
    {action::InsertOpenVariable, "acIWOpenVar", "&Open user variable", "", "Open user variable", "", ""},
    {action::InsertCloseVariable, "acIWCloseVar", "&Close user variable", "", "Close user variable", "", ""},
    {action::InsertTitleParam, "acIPID31", "Ins&ert ID3 Title parameter", "Ctrl+1", "Insert ID3 Title parameter", "", ""},
    {action::InsertArtistParam, "acIPID32", "Inse&rt ID3 Artist parameter", "Ctrl+2", "Insert ID3 Artist parameter", "", ""},
    {action::InsertAlbumParam, "acIPID33", "Inser&t ID3 Album parameter", "Ctrl+3", "Insert ID3 Album parameter", "", ""},
    {action::InsertCommentParam, "acIPID34", "Insert I&D3 Comment parameter", "Ctrl+4", "Insert ID3 Comment parameter", "", ""},
    {action::InsertYearParam, "acIPID35", "Insert ID&3 Year parameter", "Ctrl+5", "Insert ID3 Year parameter", "", ""},
    {action::InsertTrackParam, "acIPID36", "Insert ID3 Tr&ack number parameter", "Ctrl+6", "Insert ID3 Track number parameter", "", ""},
    {action::InsertGenreParam, "acIPID37", "Insert ID3 &genre parameter", "Ctrl+7", "Insert ID3 genre parameter", "", ""},
    {action::InsertNameParam, "acIPName", "Insert &file name parameter", "Ctrl+8", "Insert file name parameter", "", ""},
    {action::InsertFolderParam, "acIPFolder", "Insert fo&lder name parameter", "Ctrl+9", "Insert folder name parameter", "", ""},
    {action::InsertIndexParam, "acIPIndex", "Insert ite&m index parameter", "Ctrl+0", "Insert item index parameter", "", ""},
    {action::InsertAlbumArtistParam, "acIPAlbumArtist", "Insert al&bum artist parameter", "", "Insert album artist parameter", "", ""},
    {action::InsertDiscParam, "acIPDisc", "Insert &volume (disc number) parameter", "", "Insert disc number parameter", "", ""},
    {action::InsertDurationParam, "acIPDuration", "Insert pla&ying time parameter", "", "Insert playing time (m:ss) parameter", "", ""},
    {action::InsertBitrateParam, "acIPBitrate", "Insert bitrate (&kbit/s) parameter", "", "Insert bitrate (kbit/s) parameter", "", ""},
    {action::InsertParentParam, "acIPParent", "Insert &parent folder name parameter", "", "Insert the name of the file's own folder", "", ""},
    {action::InsertDateParam, "acIPDate", "Insert date (E&XIF or file) parameter", "", "Insert the date a photo was taken, else the file's date (YYYY-MM-DD)", "", ""},
    {action::InsertTimeParam, "acIPTime", "Insert time (&24-hour, EXIF or file) parameter", "", "Insert the time a photo was taken, else the file's time (HH-MM-SS)", "", ""},
    {action::InsertCameraParam, "acIPCamera", "Insert camera model (&JPEG EXIF) parameter", "", "Insert the camera model of a photo", "", ""},
    {action::InsertWidthParam, "acIPWidth", "Insert picture &width parameter", "", "Insert the width of a photo in pixels", "", ""},
    {action::InsertHeightParam, "acIPHeight", "Insert picture &height parameter", "", "Insert the height of a photo in pixels", "", ""},
    {action::SearchPanel, "acSearchWin", "&Search and replace", "F6", "Search and replace text", "search-replace", ""},
    {action::InsertDeletePanel, "acIDWin", "&Insert and delete", "F7", "Insert or delete text on some position", "insert-delete", ""},
    {action::CasePanel, "acCaseWin", "&Change case", "F8", "Change text case to uppercase, lowercase, etc.", "change-case", ""},
    {action::ClearReports, "acClearReports", "C&lear reports", "F10", "Clear column with reports and icons representing them", "clear-reports", ""},
    {action::Help, "acHelp", "&Help", "F1", "Open program's help file", "help", "help-contents"},
    {action::About, "acAbout", "&About...", "", "About this program", "about", ""},
    {action::NormalizeNames, "acNormalizeNFC", "&Normalize Unicode (NFC)", "", "Write the selected names in composed form, each accented letter one character", "", ""},
    {action::InsertCounterParam, "acIPCounter", "Insert se&quence counter parameter", "", "Insert counter parameter", "", ""},
    {action::CopyName, "puCopyName", "Copy file name", "", "Copy file name on to clipboard", "", ""},
    {action::CopyOriginalName, "puCopyOriginalName", "Copy original name", "", "Copy original file name (before changes) on to clipboard", "", ""},
    {action::CopyPath, "puCopyPath", "Copy path", "", "Copy file path to clipboard", "", ""},
};
// clang-format on

constexpr bool tableInOrder() {
    int index = 0;
    for (const auto& info : Table) {
        if (info.id != index++) {
            return false;
        }
    }
    return index == action::Count;
}
static_assert(tableInOrder(), "one row per action, in the order of action::Id");

QList<QKeySequence> shortcuts(const char* text) {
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

QIcon icon(const ActionInfo& info) {
    const QIcon own = *info.icon ? QIcon(iconPath(info.icon)) : QIcon();
    return *info.theme ? QIcon::fromTheme(QString::fromLatin1(info.theme), own) : own;
}

} // namespace

std::span<const ActionInfo> actionTable() {
    return Table;
}

QString iconPath(const char* name) {
    // The pictures are compiled into this static library, so nothing else refers to them.
    static const bool loaded = [] {
        ::initIconResources();
        return true;
    }();
    (void)loaded;
    return QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(name));
}

MainActions::MainActions(QWidget* window) {
    for (const auto& info : Table) {
        auto* action = new QAction(icon(info), QString::fromLatin1(info.caption), window);
        action->setObjectName(QString::fromLatin1(info.name));
        action->setToolTip(QString::fromLatin1(info.hint));
        action->setStatusTip(QString::fromLatin1(info.hint));
        if (info.id < action::CommandCount) {
            action->setShortcuts(shortcuts(info.shortcut));
            action->setShortcutContext(Qt::WindowShortcut);
            window->addAction(action);
        }
        m_actions[info.id] = action;
    }
    m_actions[action::Undo]->setEnabled(false);
}

} // namespace morwick::ui

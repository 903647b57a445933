#pragma once

// The main window's command set: one named QAction per command, made from a table, plus the
// three copy entries of the list's popup menu, which are menu entries and not commands.

#include <QString>
#include <array>
#include <span>

class QAction;
class QWidget;

namespace morwick::ui {

// Indices into the table; the names are the actions' object names.
namespace action {
enum Id : int {
    ClearList,
    AddFiles,
    AddFolder,
    AddFolderTree,
    ApplyChanges,
    CheckChanges,
    ApplyResolved,
    UndoApply,
    Exit,
    Undo,
    Cut,
    Copy,
    Paste,
    Delete,
    DeleteItem,
    DeleteFile,
    SelectAll,
    InvertSelection,
    Crop,
    FindDuplicates,
    OpenFile,
    RemoveDead,
    OriginalNames,
    ReloadTags,
    InsertCharsWildcard,
    InsertTextWildcard,
    InsertDigitsWildcard,
    InsertNumberWildcard,
    InsertOpenVariable,
    InsertCloseVariable,
    InsertTitleParam,
    InsertArtistParam,
    InsertAlbumParam,
    InsertCommentParam,
    InsertYearParam,
    InsertTrackParam,
    InsertGenreParam,
    InsertNameParam,
    InsertFolderParam,
    InsertIndexParam,
    InsertAlbumArtistParam,
    InsertDiscParam,
    InsertDurationParam,
    InsertBitrateParam,
    InsertParentParam,
    InsertDateParam,
    InsertTimeParam,
    InsertCameraParam,
    InsertWidthParam,
    InsertHeightParam,
    SearchPanel,
    InsertDeletePanel,
    CasePanel,
    ClearReports,
    Help,
    About,
    NormalizeNames,
    InsertCounterParam,
    CopyName,
    CopyOriginalName,
    CopyPath,
    Count
};

// The entries before this one are commands: they carry shortcuts and live in the window.
constexpr int CommandCount = CopyName;
} // namespace action

struct ActionInfo {
    action::Id id;
    const char* name;
    const char* caption;  // as the menus show it, "&" before the access letter
    const char* shortcut; // portable key text; empty for none
    const char* hint;     // tool tip and status tip
    const char* icon;     // our own picture in :/icons/, empty for none
    const char* theme;    // a freedesktop icon name preferred over Icon; empty for none
};

std::span<const ActionInfo> actionTable();

class MainActions {
public:
    // Creates every action as a child of window; the commands are added to it, so that their
    // shortcuts work wherever the focus is inside the window.
    explicit MainActions(QWidget* window);

    QAction* operator[](action::Id id) const { return m_actions[id]; }

private:
    std::array<QAction*, action::Count> m_actions{};
};

// The picture of an icon of ours, ":/icons/<name>.svg".
QString iconPath(const char* name);

} // namespace morwick::ui

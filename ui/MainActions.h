#pragma once

// The main window's command set: one named QAction per command, made from a table, plus the
// three copy entries of the list's popup menu, which are menu entries and not commands.

#include <QString>
#include <array>
#include <span>

class QAction;
class QWidget;

// Indices into the table; the names are the actions' object names.
enum TActionId : int {
    acClearList,
    acAddFiles,
    acAddFolder,
    acAddFolderTree,
    acApplyChanges,
    acExit,
    acUndo,
    acCut,
    acCopy,
    acPaste,
    acDelete,
    acDeleteItem,
    acPhysiclyDelete,
    acSelectAll,
    acInvertSelection,
    acCrop,
    acFindDuplicats,
    acExecFile,
    acRemoveDead,
    acOriginalNames,
    acReloadTags,
    acIWChar,
    acIWText,
    acIWDigit,
    acIWNumber,
    acIWOpenVar,
    acIWCloseVar,
    acIPID31,
    acIPID32,
    acIPID33,
    acIPID34,
    acIPID35,
    acIPID36,
    acIPID37,
    acIPName,
    acIPFolder,
    acIPIndex,
    acSearchWin,
    acIDWin,
    acCaseWin,
    acClearReports,
    acHelp,
    acAbout,
    puCopyName,
    puCopyOriginalName,
    puCopyPath,
    ActionCount
};

// The entries before this one are commands: they carry shortcuts and live in the window.
constexpr int CommandCount = puCopyName;

struct TActionInfo {
    TActionId Id;
    const char* Name;
    const char* Caption;  // as the menus show it, "&" before the access letter
    const char* Shortcut; // portable key text; empty for none
    const char* Hint;     // tool tip and status tip
    const char* Icon;     // our own picture in :/icons/, empty for none
    const char* Theme;    // a freedesktop icon name preferred over Icon; empty for none
};

std::span<const TActionInfo> ActionTable();

class TMainActions {
public:
    // Creates every action as a child of window; the commands are added to it, so that their
    // shortcuts work wherever the focus is inside the window.
    explicit TMainActions(QWidget* window);

    QAction* operator[](TActionId id) const { return actions[id]; }

private:
    std::array<QAction*, ActionCount> actions{};
};

// The picture of an icon of ours, ":/icons/<name>.svg".
QString IconPath(const char* name);

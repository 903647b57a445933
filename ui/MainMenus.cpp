#include "ui/MainMenus.h"

#include "ui/MainActions.h"
#include "ui/WindowStyle.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <initializer_list>

namespace {

// A separator in the layouts below.
constexpr int Line = -1;
using TLayout = std::initializer_list<int>;

struct TMenuLayout {
    const char* Name;
    const char* Caption;
    TLayout Items;
};

// clang-format off
const TMenuLayout MainMenu[] = {
    {"mnFile", "&File", {acClearList, Line, acAddFiles, acAddFolder, acAddFolderTree, Line,
                         acApplyChanges, Line, acExit}},
    {"mnEdit", "&Edit", {acUndo, Line, acCut, acCopy, acPaste, acDelete, Line, acDeleteItem,
                         acPhysiclyDelete, Line, acSelectAll, acInvertSelection, acCrop,
                         acFindDuplicats, Line, acExecFile, Line, acRemoveDead, acOriginalNames,
                         acReloadTags}},
    {"mnInsert", "&Insert", {acIWChar, acIWText, acIWDigit, acIWNumber, Line, acIWOpenVar,
                             acIWCloseVar, Line, acIPID31, acIPID32, acIPID33, acIPID34, acIPID35,
                             acIPID36, acIPID37, Line, acIPName, acIPFolder, acIPIndex}},
    {"mnOperations", "&Operations", {acSearchWin, acIDWin, acCaseWin, Line, acClearReports}},
    {"mnHelp", "&Help", {acHelp, acAbout}},
};

const TMenuLayout ToolBars[] = {
    {"ActionToolBar1", "", {acAddFiles, acAddFolder, acAddFolderTree, Line, acUndo}},
    {"ActionToolBar2", "", {acSearchWin, acIDWin, acCaseWin, Line, acApplyChanges}},
    {"ActionToolBar3", "", {acHelp, acAbout}},
};

const TLayout ListPopUpItems = {puCopyName, puCopyOriginalName, puCopyPath, Line, acDeleteItem,
                                acPhysiclyDelete, Line, acSelectAll, acInvertSelection, acCrop,
                                acFindDuplicats, Line, acExecFile, Line, acRemoveDead,
                                acOriginalNames, acReloadTags};
const TLayout PopUpItems = {acSelectAll, acInvertSelection, Line, acCut, acCopy, acPaste};
// clang-format on

template <typename TTarget>
void AddItems(TTarget* target, TLayout items, const TMainActions& actions) {
    for (int item : items) {
        if (item == Line) {
            target->addSeparator();
        } else {
            target->addAction(actions[static_cast<TActionId>(item)]);
        }
    }
}

QMenu* MakeMenu(const char* name, const char* caption, QWidget* parent) {
    auto* menu = new QMenu(QString::fromLatin1(caption), parent);
    menu->setObjectName(QString::fromLatin1(name));
    WindowStyle::StyleMenu(menu);
    return menu;
}

QToolBar* MakeToolBar(QMainWindow* window, const TMenuLayout& layout, const TMainActions& actions) {
    auto* bar = new QToolBar(window);
    bar->setObjectName(QString::fromLatin1(layout.Name));
    bar->setIconSize(QSize(30, 30));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Dragged about inside the band, never off it and never hidden.
    bar->setMovable(true);
    bar->setFloatable(false);
    bar->setAllowedAreas(Qt::TopToolBarArea);
    bar->toggleViewAction()->setEnabled(false);
    bar->setMinimumHeight(40);
    AddItems(bar, layout.Items, actions);
    window->addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

} // namespace

TMainMenus BuildMainMenus(QMainWindow* window, const TMainActions& actions) {
    QMenuBar* bar = window->menuBar();
    bar->setObjectName(QStringLiteral("ActionMainMenuBar"));
    bar->setFont(WindowStyle::MenuFont());
    bar->setFixedHeight(24);
    for (const auto& layout : MainMenu) {
        QMenu* menu = MakeMenu(layout.Name, layout.Caption, bar);
        AddItems(menu, layout.Items, actions);
        bar->addMenu(menu);
    }

    TMainMenus menus;
    menus.ActionToolBar1 = MakeToolBar(window, ToolBars[0], actions);
    menus.ActionToolBar2 = MakeToolBar(window, ToolBars[1], actions);
    menus.ActionToolBar3 = MakeToolBar(window, ToolBars[2], actions);

    menus.ListPopUp = MakeMenu("ListPopUp", "", window);
    AddItems(menus.ListPopUp, ListPopUpItems, actions);

    menus.PopUp = MakeMenu("PopUp", "", window);
    AddItems(menus.PopUp, PopUpItems, actions);
    menus.PopUp->addSeparator();
    menus.pmInsertWildcard = MakeMenu("pmInsertWildcard", "Insert Wildcard", menus.PopUp);
    menus.pmInsertParameter = MakeMenu("pmInsertParameter", "Insert Parameter", menus.PopUp);
    menus.PopUp->addMenu(menus.pmInsertWildcard);
    menus.PopUp->addMenu(menus.pmInsertParameter);
    return menus;
}

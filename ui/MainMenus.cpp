#include "ui/MainMenus.h"

#include "ui/MainActions.h"
#include "ui/WindowStyle.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>
#include <initializer_list>

namespace morwick::ui {

namespace {

// A separator in the layouts below.
constexpr int line = -1;
using Layout = std::initializer_list<int>;

struct MenuLayout {
    const char* name;
    const char* caption;
    Layout items;
};

// clang-format off
const MenuLayout MainMenu[] = {
    {"mnFile", "&File", {action::ClearList, line, action::AddFiles, action::AddFolder, action::AddFolderTree, line,
                         action::ApplyChanges, action::CheckChanges, action::ApplyResolved, action::UndoApply, line,
                         action::Exit}},
    {"mnEdit", "&Edit", {action::Undo, line, action::Cut, action::Copy, action::Paste, action::Delete, line, action::DeleteItem,
                         action::DeleteFile, line, action::SelectAll, action::InvertSelection, action::Crop,
                         action::FindDuplicates, line, action::OpenFile, line, action::RemoveDead, action::OriginalNames,
                         action::ReloadTags, action::NormalizeNames}},
    {"mnInsert", "&Insert", {action::InsertCharsWildcard, action::InsertTextWildcard, action::InsertDigitsWildcard, action::InsertNumberWildcard, line, action::InsertOpenVariable,
                             action::InsertCloseVariable, line, action::InsertTitleParam, action::InsertArtistParam, action::InsertAlbumParam, action::InsertCommentParam, action::InsertYearParam,
                             action::InsertTrackParam, action::InsertGenreParam, line, action::InsertNameParam, action::InsertFolderParam, action::InsertIndexParam, line,
                             action::InsertAlbumArtistParam, action::InsertDiscParam, action::InsertDurationParam, action::InsertBitrateParam,
                             action::InsertParentParam, action::InsertDateParam, action::InsertTimeParam, action::InsertCameraParam,
                             action::InsertWidthParam, action::InsertHeightParam, action::InsertCounterParam}},
    {"mnOperations", "&Operations", {action::SearchPanel, action::InsertDeletePanel, action::CasePanel, line, action::ClearReports}},
    {"mnHelp", "&Help", {action::Help, action::About}},
};

const MenuLayout ToolBars[] = {
    {"ActionToolBar1", "", {action::AddFiles, action::AddFolder, action::AddFolderTree, line, action::Undo}},
    {"ActionToolBar2", "", {action::SearchPanel, action::InsertDeletePanel, action::CasePanel, line, action::ApplyChanges}},
    {"ActionToolBar3", "", {action::Help, action::About}},
};

const Layout ListPopUpItems = {action::CopyName, action::CopyOriginalName, action::CopyPath, line, action::DeleteItem,
                                action::DeleteFile, line, action::SelectAll, action::InvertSelection, action::Crop,
                                action::FindDuplicates, line, action::OpenFile, line, action::RemoveDead,
                                action::OriginalNames, action::ReloadTags, action::NormalizeNames};
const Layout PopUpItems = {action::SelectAll, action::InvertSelection, line, action::Cut, action::Copy, action::Paste};
// clang-format on

template <typename Target> void addItems(Target* target, Layout items, const MainActions& actions) {
    for (int item : items) {
        if (item == line) {
            target->addSeparator();
        } else {
            target->addAction(actions[static_cast<action::Id>(item)]);
        }
    }
}

QMenu* makeMenu(const char* name, const char* caption, QWidget* parent) {
    auto* menu = new QMenu(QString::fromLatin1(caption), parent);
    menu->setObjectName(QString::fromLatin1(name));
    style::styleMenu(menu);
    return menu;
}

QToolBar* makeToolBar(QMainWindow* window, const MenuLayout& layout, const MainActions& actions) {
    auto* bar = new QToolBar(window);
    bar->setObjectName(QString::fromLatin1(layout.name));
    bar->setIconSize(QSize(30, 30));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Dragged about inside the band, never off it and never hidden.
    bar->setMovable(true);
    bar->setFloatable(false);
    bar->setAllowedAreas(Qt::TopToolBarArea);
    bar->toggleViewAction()->setEnabled(false);
    addItems(bar, layout.items, actions);
    // As high as its buttons need: the window's smallest size counts the band at this height.
    bar->setMinimumHeight(std::max(40, bar->sizeHint().height()));
    window->addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

} // namespace

MainMenus buildMainMenus(QMainWindow* window, const MainActions& actions) {
    QMenuBar* bar = window->menuBar();
    bar->setObjectName(QStringLiteral("ActionMainMenuBar"));
    bar->setFont(style::menuFont());
    bar->setFixedHeight(24);
    for (const auto& layout : MainMenu) {
        QMenu* menu = makeMenu(layout.name, layout.caption, bar);
        addItems(menu, layout.items, actions);
        bar->addMenu(menu);
    }

    MainMenus menus;
    menus.actionToolBar1 = makeToolBar(window, ToolBars[0], actions);
    menus.actionToolBar2 = makeToolBar(window, ToolBars[1], actions);
    menus.actionToolBar3 = makeToolBar(window, ToolBars[2], actions);

    menus.listPopUp = makeMenu("ListPopUp", "", window);
    addItems(menus.listPopUp, ListPopUpItems, actions);

    menus.popUp = makeMenu("PopUp", "", window);
    addItems(menus.popUp, PopUpItems, actions);
    menus.popUp->addSeparator();
    menus.insertWildcardMenu = makeMenu("pmInsertWildcard", "Insert Wildcard", menus.popUp);
    menus.insertParameterMenu = makeMenu("pmInsertParameter", "Insert Parameter", menus.popUp);
    menus.popUp->addMenu(menus.insertWildcardMenu);
    menus.popUp->addMenu(menus.insertParameterMenu);
    return menus;
}

} // namespace morwick::ui

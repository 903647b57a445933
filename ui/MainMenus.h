#pragma once

// The five menus of the menu bar, the three tool bars and the two popup menus of the main
// window, laid out from tables of the window's actions.

class QMainWindow;
class QMenu;
class QToolBar;

namespace morwick::ui {

class MainActions;

struct MainMenus {
    QToolBar* actionToolBar1 = nullptr;
    QToolBar* actionToolBar2 = nullptr;
    QToolBar* actionToolBar3 = nullptr;
    QMenu* listPopUp = nullptr;           // on the file list
    QMenu* popUp = nullptr;               // on the text fields
    QMenu* insertWildcardMenu = nullptr;  // submenu of popUp
    QMenu* insertParameterMenu = nullptr; // submenu of popUp
};

// Fills the window's menu bar, puts the tool bars into its top band and makes the popups.
MainMenus buildMainMenus(QMainWindow* window, const MainActions& actions);

} // namespace morwick::ui

#pragma once

// The five menus of the menu bar, the three tool bars and the two popup menus of the main
// window, laid out from tables of the window's actions.

class QMainWindow;
class QMenu;
class QToolBar;
class TMainActions;

struct TMainMenus {
    QToolBar* ActionToolBar1 = nullptr;
    QToolBar* ActionToolBar2 = nullptr;
    QToolBar* ActionToolBar3 = nullptr;
    QMenu* ListPopUp = nullptr;         // on the file list
    QMenu* PopUp = nullptr;             // on the text fields
    QMenu* pmInsertWildcard = nullptr;  // submenu of PopUp
    QMenu* pmInsertParameter = nullptr; // submenu of PopUp
};

// Fills the window's menu bar, puts the tool bars into its top band and makes the popups.
TMainMenus BuildMainMenus(QMainWindow* window, const TMainActions& actions);

#pragma once

// The main window: the tool bar band, the panel holder and the file list, the progress line,
// the name editor line and the status line, with the window's command set.

#include "filelist/WorkPart.h"
#include "ui/MainActions.h"
#include "ui/MainMenus.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QStatusBar;
class QTableView;
class QTimer;
class TAboutForm;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);

    // The about window, made at start-up after this one; "About..." shows it.
    void SetAboutForm(TAboutForm* form) { aboutForm = form; }

    QAction* Action(TActionId id) const { return commands[id]; }
    // The part of the names that the NAME and EXT buttons choose.
    TWorkMode WorkMode() const { return workButtons.Mode(); }

protected:
    // The tool bars stay in the band: no menu to hide them.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    void BuildCentre();
    void ApplyColumnWidths();
    QWidget* BuildThreadPanel();
    QWidget* BuildBottomPanel();
    void BuildStatusBar();
    void ConnectPopups();
    void btWorkWithClick(TWorkButton clicked);
    void acAboutExecute();

    TMainActions commands;
    TMainMenus menus;

    QWidget* RightPanel = nullptr;
    QWidget* CaptionPanelsHolder = nullptr;
    QTableView* ListView = nullptr;
    QStandardItemModel* listModel = nullptr; // stands in until the list's own model is set

    QWidget* ThreadPanel = nullptr;
    QProgressBar* ThreadProgress = nullptr;
    QPushButton* btStopProcess = nullptr;

    QWidget* BottomPanel = nullptr;
    QPushButton* btWorkWithName = nullptr;
    QPushButton* btWorkWithExt = nullptr;
    TWorkButtons workButtons;
    QLineEdit* EditCtrl = nullptr;
    QPushButton* btBChange = nullptr;

    QStatusBar* StatusBar = nullptr;
    QLineEdit* edItemInfo = nullptr;
    QLineEdit* edStatusInfo = nullptr;

    QTimer* ReadTagsTimer = nullptr;
    QWidget* popUpTarget = nullptr; // the field PopUp was opened on
    TAboutForm* aboutForm = nullptr;
};

#pragma once

// The main window: the tool bar band, the panel holder and the file list, the progress line,
// the name editor line and the status line, with the window's command set. It owns the session
// (the list, its history, the engine and the running operation), lays the widgets out and
// connects them: the list's model and selection, the name editor, the commands and the
// worker's host each live in a unit of their own, handed the session and the widgets they need.

#include "filelist/WorkPart.h"
#include "session/Session.h"
#include "session/SessionObserver.h"
#include "ui/InputHistory.h"
#include "ui/MainActions.h"
#include "ui/MainMenus.h"

#include <QMainWindow>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTableView;
class QTimer;
class TAboutForm;
class TEditForm;
class TFieldCommands;
class TFileListModel;
class TFocusMarks;
class TInsertCommands;
class TListCommandHandlers;
class TMainDialogs;
class TNameEditor;
class TOperationCommands;
class TOperationPanels;
class TSelectionMirror;
class TWindowHost;
class TWindowInput;
class TZbThread;

class TMainForm : public QMainWindow, private ISessionObserver {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    // Stops a running worker and waits for the entry in hand before the list goes.
    ~TMainForm() override;

    // The other two windows, made at start-up after this one; the panels' editor buttons open
    // the field editor.
    void SetEditForm(TEditForm* form);
    void SetAboutForm(TAboutForm* form) { aboutForm = form; }

    // Seams. The dialogs and boxes (null: the real ones; not owned); what ends the program on
    // Exit (default: the event loop ends); a step for every worker before it starts (tests set
    // its hooks); the help files to try, first found first (default: the installed manual).
    void SetDialogs(TMainDialogs* dialogs);
    void SetQuit(std::function<void()> quit) { quit_ = std::move(quit); }
    void SetWorkerSetup(std::function<void(TZbThread&)> setup) {
        session_->SetWorkerSetup(std::move(setup));
    }
    void SetManualPaths(QStringList paths) { manualPaths_ = std::move(paths); }
    const QStringList& ManualPaths() const { return manualPaths_; }

    QAction* Action(TActionId id) const { return commands[id]; }
    // The part of the names that the NAME and EXT buttons choose.
    TWorkMode WorkMode() const { return workButtons.Mode(); }

    TSession& Session() { return *session_; }
    TFileList& List() { return session_->List(); }
    TZbUndo& Undo() { return session_->Undo(); }
    TZbSearchEngine& Engine() { return session_->Engine(); }
    TMainDialogs& Dialogs() { return *dialogs_; }
    TFileListModel& ListModel() { return *listModel; }
    TNameEditor& NameEditor() { return *nameEditor; }
    TOperationPanels& Panels() { return *operationPanels; }
    TInsertCommands& InsertCommands() { return *insertCommands; }
    TOperationCommands& OperationCommands() { return *operationCommands; }
    bool Running() const;

    // The enabling rules applied to every command and the list popup's copy entries.
    void UpdateActions();
    // "No files" or the count, in edStatusInfo.
    void UpdateFileCount();
    // The selection refresh: name editor, case example, path of the current entry, commands.
    void RefreshSelection();

    // Exit: ends at once, without FormClose; a running worker finishes its entry first.
    void acExitExecute();

protected:
    // The tool bars stay in the band: no menu to hide them.
    QMenu* createPopupMenu() override { return nullptr; }
    // FormClose.
    void closeEvent(QCloseEvent* event) override;
    // The stored outer size, once the frame around the window is known.
    void showEvent(QShowEvent* event) override;

private:
    void BuildCentre();
    void ApplyColumnWidths();
    QWidget* BuildThreadPanel();
    QWidget* BuildBottomPanel();
    void BuildStatusBar();
    void ConnectPopups();
    void ConnectCommands();
    void FormCreate();
    void LoadWindowOptions();
    bool SaveWindowOptions();
    void ShowErrorLater(const QString& text);
    void ApplyOuterSize();
    // A field with the shared focus handlers gained or lost the focus.
    void FieldFocusChanged(QWidget* field);

    // The running state, as the worker's host drives it.
    void EnterRunningState();
    void ShowProgress(int position, int maximum);
    void LeaveRunningState();
    void RunEnded();

    // What the session's commands changed.
    void EntriesChanged() override;
    void NamesChanged() override;
    void UndoChanged() override;

    void btWorkWithClick(TWorkButton clicked);
    void acAboutExecute();
    void acHelpExecute();
    void ListViewSelectItem();

    TMainActions commands;
    TMainMenus menus;

    // The session goes before the host it reports to.
    std::unique_ptr<TWindowHost> host_;
    std::unique_ptr<TSession> session_;

    QWidget* RightPanel = nullptr;
    QWidget* CaptionPanelsHolder = nullptr;
    QTableView* ListView = nullptr;
    TFileListModel* listModel = nullptr;
    TSelectionMirror* selectionMirror = nullptr;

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

    TFocusMarks* focusMarks = nullptr;
    TNameEditor* nameEditor = nullptr;
    TWindowInput* windowInput = nullptr;
    TListCommandHandlers* listCommands = nullptr;
    TFieldCommands* fieldCommands = nullptr;
    TOperationCommands* operationCommands = nullptr;
    TOperationPanels* operationPanels = nullptr;
    TInsertCommands* insertCommands = nullptr;
    TInputHistories histories_;
    std::optional<QSize> outerSize_; // from the options, until the window has its frame

    std::unique_ptr<TMainDialogs> ownDialogs_;
    TMainDialogs* dialogs_ = nullptr;
    std::function<void()> quit_;
    QStringList manualPaths_;

    TEditForm* editForm = nullptr;
    TAboutForm* aboutForm = nullptr;
};

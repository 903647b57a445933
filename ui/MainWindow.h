#pragma once

// The main window: the tool bar band, the panel holder and the file list, the progress line,
// the name editor line and the status line, with the window's command set. It owns the session
// (the list, its history, the engine and the running operation), lays the widgets out and
// connects them: the list's model and selection, the name editor, the commands and the
// worker's host each live in a unit of their own, handed the session and the widgets they need.

#include "filelist/WorkPart.h"
#include "operations/UnreadFolders.h"
#include "session/Session.h"
#include "session/SessionObserver.h"
#include "ui/InputHistory.h"
#include "ui/MainActions.h"
#include "ui/MainMenus.h"
#include "ui/UnreadFoldersNotice.h"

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
namespace morwick::operations {
class Worker;
} // namespace morwick::operations

namespace morwick::ui {

class AboutWindow;
class FieldEditorWindow;
class FieldCommands;
class FileListModel;
class FocusMarks;
class InsertCommands;
class LivePreview;
class TagOptionsControl;
class ListCommandHandlers;
class MainDialogs;
class NameEditor;
class OperationCommands;
class OperationPanels;
class PathAdder;
class SelectionMirror;
class WindowHost;
class WindowInput;

class MainWindow : public QMainWindow, private session::SessionObserver {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    // Stops a running worker and waits for the entry in hand before the list goes.
    ~MainWindow() override;

    // The other two windows, made at start-up after this one; the panels' editor buttons open
    // the field editor.
    void setFieldEditorWindow(FieldEditorWindow* form);
    void setAboutWindow(AboutWindow* form) { m_aboutWindow = form; }

    // Seams. The dialogs and boxes (null: the real ones; not owned); what ends the program on
    // Exit (default: the event loop ends); a step for every worker before it starts (tests set
    // its hooks); the help files to try, first found first (default: the installed manual).
    void setDialogs(MainDialogs* dialogs);
    void setQuit(std::function<void()> quit) { m_quit = std::move(quit); }
    void setWorkerSetup(std::function<void(operations::Worker&)> setup) {
        m_session->setWorkerSetup(std::move(setup));
    }
    void setManualPaths(QStringList paths) { m_manualPaths = std::move(paths); }
    const QStringList& manualPaths() const { return m_manualPaths; }

    QAction* action(action::Id id) const { return m_commands[id]; }
    // The part of the names that the NAME and EXT buttons choose.
    filelist::WorkMode workMode() const { return m_workButtons.mode(); }

    session::Session& session() { return *m_session; }
    filelist::FileList& list() { return m_session->list(); }
    filelist::UndoHistory& undo() { return m_session->undo(); }
    engine::SearchEngine& engine() { return m_session->engine(); }
    MainDialogs& dialogs() { return *m_dialogs; }
    FileListModel& listModel() { return *m_listModel; }
    NameEditor& nameEditor() { return *m_nameEditor; }
    OperationPanels& panels() { return *m_operationPanels; }
    InsertCommands& insertCommands() { return *m_insertCommands; }
    OperationCommands& operationCommands() { return *m_operationCommands; }
    // Adds paths from the command line, later starts and drops on the list.
    PathAdder& pathAdder() { return *m_pathAdder; }
    bool running() const;

    // The enabling rules applied to every command and the list popup's copy entries.
    void updateActions();
    // "No files" or the count, in statusInfoEdit.
    void updateFileCount();
    // The selection refresh: name editor, case example, path of the current entry, commands.
    void refreshSelection();

    // Exit: ends at once, without FormClose; a running worker finishes its entry first.
    void onExit();

protected:
    // The tool bars stay in the band: no menu to hide them.
    QMenu* createPopupMenu() override { return nullptr; }
    // FormClose.
    void closeEvent(QCloseEvent* event) override;
    // The focus and the commands that follow it, from the first paint.
    void showEvent(QShowEvent* event) override;

private:
    void buildCentre();
    void applyColumnWidths();
    QWidget* buildThreadPanel();
    QWidget* buildBottomPanel();
    void buildStatusBar();
    void connectPopups();
    void connectCommands();
    void createContents();
    void loadWindowOptions();
    bool saveWindowOptions();
    void showErrorLater(const QString& text);
    // A field with the shared focus handlers gained or lost the focus.
    void fieldFocusChanged(QWidget* field);

    // The running state, as the worker's host drives it.
    void enterRunningState();
    void showProgress(int position, int maximum);
    void leaveRunningState();
    void runEnded();
    // After an add that could not read some folders: how many in the status line, the first
    // one's path and reason in its hint, until the next selection refresh.
    void showUnreadFolders();
    void showRunFailure();
    void showApplyRefused(const QString& reason);
    // The end of Undo Last Apply: how many files went back.
    void showRenamedBack();
    // At start-up, the batch a crash cut short; kept while no entry is current, until an apply
    // or an undo starts.
    void showCutShort(const StatusNotice& notice);
    // The status line's left field says text, with hint as its tool tip, until the next
    // selection refresh.
    void showStatusNotice(const QString& text, const QString& hint = QString());

    // What the session's commands changed.
    void entriesChanged() override;
    void namesChanged() override;
    void undoChanged() override;

    void onWorkButtonClicked(filelist::WorkButton clicked);
    void onAbout();
    void onHelp();
    void onSelectionChanged();

    MainActions m_commands;
    MainMenus m_menus;

    // The session goes before the host it reports to.
    std::unique_ptr<WindowHost> m_host;
    std::unique_ptr<session::Session> m_session;

    QWidget* m_rightPanel = nullptr;
    QWidget* m_captionPanelsHolder = nullptr;
    QTableView* m_listView = nullptr;
    FileListModel* m_listModel = nullptr;
    SelectionMirror* m_selectionMirror = nullptr;

    QWidget* m_threadPanel = nullptr;
    QProgressBar* m_threadProgress = nullptr;
    QPushButton* m_stopProcessButton = nullptr;

    QWidget* m_bottomPanel = nullptr;
    QPushButton* m_workWithNameButton = nullptr;
    QPushButton* m_workWithExtButton = nullptr;
    filelist::WorkButtons m_workButtons;
    QLineEdit* m_editCtrl = nullptr;
    QPushButton* m_bChangeButton = nullptr;

    QStatusBar* m_statusBar = nullptr;
    QLineEdit* m_itemInfoEdit = nullptr;
    QLineEdit* m_statusInfoEdit = nullptr;

    QTimer* m_readTagsTimer = nullptr;
    // What the add that ends now could not read, shown when its end steps are done.
    operations::UnreadFolders m_unreadFolders;
    QString m_runFailure;  // why the run that just ended broke off, if it did
    QString m_renamedBack; // what the undo that ends now did
    std::optional<StatusNotice> m_cutShort;
    bool m_batchStarted = false; // since start-up: no notice of a cut batch is given any more

    FocusMarks* m_focusMarks = nullptr;
    NameEditor* m_nameEditor = nullptr;
    WindowInput* m_windowInput = nullptr;
    ListCommandHandlers* m_listCommands = nullptr;
    FieldCommands* m_fieldCommands = nullptr;
    OperationCommands* m_operationCommands = nullptr;
    OperationPanels* m_operationPanels = nullptr;
    InsertCommands* m_insertCommands = nullptr;
    LivePreview* m_livePreview = nullptr;
    PathAdder* m_pathAdder = nullptr;
    TagOptionsControl* m_tagOptions = nullptr;
    InputHistories m_histories;

    std::unique_ptr<MainDialogs> m_ownDialogs;
    MainDialogs* m_dialogs = nullptr;
    std::function<void()> m_quit;
    QStringList m_manualPaths;

    FieldEditorWindow* m_fieldEditorWindow = nullptr;
    AboutWindow* m_aboutWindow = nullptr;
};

} // namespace morwick::ui

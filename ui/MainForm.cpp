#include "ui/MainForm.h"

#include "ui/AboutForm.h"
#include "ui/ActionRules.h"
#include "ui/ChangeCasePanel.h"
#include "ui/EditForm.h"
#include "ui/FieldCommands.h"
#include "ui/FileListModel.h"
#include "ui/FocusMarks.h"
#include "ui/InsertCommands.h"
#include "ui/InsertMarkers.h"
#include "ui/ListCommandHandlers.h"
#include "ui/MainDialogs.h"
#include "ui/NameEditor.h"
#include "ui/OperationCommands.h"
#include "ui/OperationPanels.h"
#include "ui/QtText.h"
#include "ui/SelectionMirror.h"
#include "ui/WindowHost.h"
#include "ui/WindowInput.h"
#include "ui/WindowOptions.h"
#include "ui/WindowStyle.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

struct TColumn {
    const char* Caption;
    int Width; // at first start
};
constexpr TColumn Columns[] = {
    {"File name", 160}, {"Original name", 100}, {"Folder", 200}, {"Size", 100}, {"Report", 80},
};

template <typename TWidget> TWidget* Named(TWidget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* MakeWorkModeToggle(const char* name, const char* caption, const char* hint,
                                QWidget* parent) {
    auto* button = Named(new QPushButton(QString::fromLatin1(caption), parent), name);
    button->setCheckable(true);
    button->setFixedSize(50, 20);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(QString::fromLatin1(hint));
    // A pressed toggle shows the highlight, a released one the button face.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: palette(button);"
                                         " border: 1px solid palette(dark); border-radius: 2px; }"
                                         "QPushButton:checked { background-color: #82D2A0; }"));
    return button;
}

QPushButton* MakeLargeButton(const char* name, const char* caption, const char* hint, QSize size,
                             QWidget* parent) {
    auto* button = Named(new QPushButton(QString::fromLatin1(caption), parent), name);
    button->setFixedSize(size);
    button->setToolTip(QString::fromLatin1(hint));
    WindowStyle::StyleLargeButton(button);
    return button;
}

// A read-only field of the status line: no border, on the bar's colour.
QLineEdit* MakeStatusField(const char* name, QRgb textColour, QWidget* parent) {
    auto* field = Named(new QLineEdit(parent), name);
    field->setReadOnly(true);
    field->setFrame(false);
    field->setFocusPolicy(Qt::ClickFocus);
    field->setFont(WindowStyle::StatusFont());
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    palette.setColor(QPalette::Text, QColor(textColour));
    field->setPalette(palette);
    return field;
}

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent), commands(this), ownDialogs_(std::make_unique<TQtMainDialogs>()),
      dialogs_(ownDialogs_.get()) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Zelbo's Morwick"));
    setWindowIcon(QIcon(IconPath("logo")));
    WindowStyle::InstallFontSubstitutes();
    setFont(WindowStyle::WindowFont());
    WindowStyle::ApplyWindowPalette(this);

    host_ = std::make_unique<TWindowHost>(TWindowHost::THandlers{
        .EnterRunningState = [this] { EnterRunningState(); },
        .ShowProgress = [this](int position, int maximum) { ShowProgress(position, maximum); },
        .LeaveRunningState = [this] { LeaveRunningState(); },
        .RefreshSelection =
            [this] {
                if (!Running()) {
                    RefreshSelection();
                }
            },
        .UpdateFileCount = [this] { RunEnded(); },
    });
    session_ = std::make_unique<TSession>(*host_);
    quit_ = [] { QCoreApplication::exit(0); };
    manualPaths_ = {QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                    QStringLiteral("/../share/zelbos-morwick/manual/index.html"))};

    menus = BuildMainMenus(this, commands);
    BuildCentre();
    BuildStatusBar();
    operationPanels = new TOperationPanels(
        *session_, commands, [this] { return WorkMode(); }, CaptionPanelsHolder, EditCtrl, this);
    ConnectPopups();

    ReadTagsTimer = Named(new QTimer(this), "ReadTagsTimer");
    ReadTagsTimer->setSingleShot(true);
    ReadTagsTimer->setInterval(10);
    connect(ReadTagsTimer, &QTimer::timeout, this, &TMainForm::RefreshSelection);

    focusMarks = new TFocusMarks([this](QWidget* field, bool) { FieldFocusChanged(field); }, this);
    nameEditor = new TNameEditor(
        List(), Undo(), {this, EditCtrl, edItemInfo, edStatusInfo, ListView},
        {[this] { return Running(); }, [this] { return WorkMode(); }}, *focusMarks, this);
    windowInput = new TWindowInput(this, ListView, {BottomPanel, StatusBar});
    ConnectCommands();

    // The design size of the client area and the place of the first start.
    resize(677, 511);
    move(0, 108);
    FormCreate();
}

TMainForm::~TMainForm() {
    // The worker finishes the entry in hand; then nothing of it touches the list or the window.
    session_->StopAndWait();
    List().SetObserver(nullptr);
    session_->RemoveObserver(this);
    // The core goes before the widgets: the focus moves while they go, and nothing may answer.
    disconnect(operationPanels, nullptr, this, nullptr);
    delete std::exchange(windowInput, nullptr);
    delete std::exchange(nameEditor, nullptr);
    delete std::exchange(focusMarks, nullptr);
}

void TMainForm::SetEditForm(TEditForm* form) {
    editForm = form;
    if (editForm) {
        editForm->SetMarkerSource([this] { return InsertMarkersOf(session_->Engine()); });
    }
    operationPanels->SetFieldEditor([this](QString& text, bool showWildcards, bool showParameters) {
        return editForm && editForm->EditFieldText(text, showWildcards, showParameters);
    });
}

void TMainForm::SetDialogs(TMainDialogs* dialogs) {
    dialogs_ = dialogs ? dialogs : ownDialogs_.get();
}

bool TMainForm::Running() const {
    return session_->IsRunning();
}

void TMainForm::FormCreate() {
    operationPanels->ShowOperationPanel(nullptr);
    nameEditor->UpdateNameEditorState();
    session_->AddObserver(this);
    for (QComboBox* field : operationPanels->HistoryFields()) {
        histories_.AddField(field);
    }
    histories_.SetErrorReport([this](const QString& path, THistoryFailure failure) {
        const QString text = failure == THistoryFailure::Read
                                 ? QStringLiteral("Cannot read the file \"%1\".").arg(path)
                                 : QStringLiteral("Cannot write the file \"%1\".").arg(path);
        // At start-up the message waits for the event loop, and for a test's dialogs.
        if (isVisible()) {
            dialogs_->ShowError(this, text);
        } else {
            ShowErrorLater(text);
        }
    });
    histories_.LoadHistories();
    LoadWindowOptions();
    UpdateFileCount();
    // No field has the focus yet: no insert command applies.
    insertCommands->UpdateInsertActions(nullptr);
    UpdateActions();
    // The panel starts in insert mode with "Insert" down, the name editor line in NAME mode.
    btWorkWithName->setChecked(workButtons.NameDown());
    btWorkWithExt->setChecked(workButtons.ExtDown());
}

void TMainForm::LoadWindowOptions() {
    TOptions options = DefaultOptions();
    switch (LoadOptions(OptionsFileName, options)) {
    case TLoadOptionsResult::Loaded:
        if (options.Bounds) {
            const QScreen* screen = QGuiApplication::primaryScreen();
            options.Bounds = UsableBounds(*options.Bounds,
                                          screen ? screen->virtualGeometry()
                                                 : QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        }
        ApplyWindowOptions(options, {this, ListView, operationCommands, operationPanels});
        if (options.WindowState == 0 && options.Bounds) {
            outerSize_ = QSize(options.Bounds->Width, options.Bounds->Height);
        }
        break;
    case TLoadOptionsResult::Unreadable:
        ShowErrorLater(QStringLiteral("Cannot read the file \"%1\".")
                           .arg(QFile::decodeName(OptionsPath(OptionsFileName).c_str())));
        break;
    case TLoadOptionsResult::Missing:
        // The start values hold.
        break;
    }
}

bool TMainForm::SaveWindowOptions() {
    const TOptions options = WindowOptionsNow({this, ListView, operationCommands, operationPanels});
    if (SaveOptions(OptionsFileName, options)) {
        return true;
    }
    dialogs_->ShowError(this, QStringLiteral("Cannot write the file \"%1\".")
                                  .arg(QFile::decodeName(OptionsPath(OptionsFileName).c_str())));
    return false;
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (outerSize_) {
        // Some window managers put the frame on only after the window is shown.
        ApplyOuterSize();
        QTimer::singleShot(0, this, [this] {
            ApplyOuterSize();
            outerSize_.reset();
        });
    }
}

void TMainForm::ApplyOuterSize() {
    if (outerSize_ && windowState() == Qt::WindowNoState) {
        resize(*outerSize_ - (frameGeometry().size() - geometry().size()));
    }
}

void TMainForm::ShowErrorLater(const QString& text) {
    QTimer::singleShot(0, this, [this, text] { dialogs_->ShowError(this, text); });
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // The run is asked to stop and not waited for here; the list outlives it (destructor).
    session_->RequestStop();
    // A file that cannot be written is named; the window closes all the same.
    histories_.SaveHistories();
    SaveWindowOptions();
    event->accept();
}

void TMainForm::FieldFocusChanged(QWidget* field) {
    if (insertCommands) {
        insertCommands->UpdateInsertActions(field);
    }
    UpdateActions();
}

void TMainForm::acExitExecute() {
    // No FormClose and nothing saved; but no file is left under a temporary name.
    session_->StopAndWait();
    if (quit_) {
        quit_();
    }
}

void TMainForm::ConnectCommands() {
    const TDialogSource dialogs = [this]() -> TMainDialogs& { return *dialogs_; };
    listCommands = new TListCommandHandlers(*session_, commands, dialogs, this, this);
    fieldCommands =
        new TFieldCommands(*session_, commands, this, {EditCtrl, edItemInfo, edStatusInfo}, this);
    operationCommands = new TOperationCommands(*session_, commands, dialogs, this, this);
    insertCommands = new TInsertCommands(
        session_->Engine(), commands, this, menus.pmInsertWildcard, menus.pmInsertParameter,
        {[this](const QWidget* field) { return operationPanels->WildcardsAllowed(field); },
         [this](const QWidget* field) { return operationPanels->ParametersAllowed(field); }},
        this);
    connect(operationPanels, &TOperationPanels::fieldFocusChanged, this,
            [this](QWidget* field, bool) { FieldFocusChanged(field); });
    connect(commands[acUndo], &QAction::triggered, this, [this] { session_->UndoLast(); });
    connect(commands[acAbout], &QAction::triggered, this, &TMainForm::acAboutExecute);
    connect(commands[acHelp], &QAction::triggered, this, &TMainForm::acHelpExecute);
    connect(commands[acExit], &QAction::triggered, this, &TMainForm::acExitExecute);
    connect(btBChange, &QPushButton::clicked, this, [this] { nameEditor->CommitNameEditor(true); });
    connect(btStopProcess, &QPushButton::clicked, this, [this] { session_->RequestStop(); });
    connect(ListView->horizontalHeader(), &QHeaderView::sectionClicked, listCommands,
            &TListCommandHandlers::ListViewColumnClick);
    connect(ListView, &QAbstractItemView::doubleClicked, listCommands,
            &TListCommandHandlers::ListViewDblClick);
    connect(selectionMirror, &TSelectionMirror::Changed, this, &TMainForm::ListViewSelectItem);
    connect(listModel, &TFileListModel::FileCountShown, this, &TMainForm::UpdateFileCount);
}

void TMainForm::BuildCentre() {
    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    RightPanel = Named(new QWidget(centre), "RightPanel");
    auto* row = new QHBoxLayout(RightPanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The operation panels go in here; hidden while none is shown.
    CaptionPanelsHolder = Named(new QWidget(RightPanel), "CaptionPanelsHolder");
    CaptionPanelsHolder->setFixedWidth(180);
    auto* holderLayout = new QVBoxLayout(CaptionPanelsHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    CaptionPanelsHolder->hide();
    row->addWidget(CaptionPanelsHolder);

    ListView = Named(new QTableView(RightPanel), "ListView");
    listModel = new TFileListModel(List(), ListView);
    ListView->setModel(listModel);
    selectionMirror = new TSelectionMirror(List(), *listModel, *ListView->selectionModel(), this);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setAlternatingRowColors(true);
    ListView->setShowGrid(false);
    ListView->setWordWrap(false);
    ListView->setTabKeyNavigation(false);
    // One step of the scroll bar is one row, the unit of the wheel rule.
    ListView->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    ListView->setIconSize(QSize(15, 15));
    ListView->setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette listPalette = ListView->palette();
    listPalette.setColor(QPalette::Base, Qt::white);
    listPalette.setColor(QPalette::AlternateBase, QColor(WindowStyle::Field));
    listPalette.setColor(QPalette::Text, Qt::black);
    ListView->setPalette(listPalette);
    // Every row the same height, so a million of them cost nothing to lay out.
    QHeaderView* rows = ListView->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(std::max(17, ListView->fontMetrics().height() + 4));
    QHeaderView* header = ListView->horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The headers never show the selection. With the list's own they would test a column's
    // every row for each paint: a million rows per section when most are selected.
    for (QHeaderView* headerView : {header, rows}) {
        headerView->setSelectionModel(new QItemSelectionModel(listModel, headerView));
    }
    ApplyColumnWidths();
    row->addWidget(ListView, 1);

    column->addWidget(RightPanel, 1);
    column->addWidget(BuildThreadPanel());
    column->addWidget(BuildBottomPanel());
    setCentralWidget(centre);
}

void TMainForm::ApplyColumnWidths() {
    for (int i = 0; const auto& columnInfo : Columns) {
        ListView->setColumnWidth(i++, columnInfo.Width);
    }
}

QWidget* TMainForm::BuildThreadPanel() {
    ThreadPanel = Named(new QWidget(this), "ThreadPanel");
    ThreadPanel->setFixedHeight(36);
    auto* row = new QHBoxLayout(ThreadPanel);
    row->setContentsMargins(5, 0, 5, 0);
    row->setSpacing(8);

    ThreadProgress = Named(new QProgressBar(ThreadPanel), "ThreadProgress");
    ThreadProgress->setFixedHeight(15);
    ThreadProgress->setMinimumWidth(100);
    ThreadProgress->setTextVisible(false);
    ThreadProgress->setValue(0);
    row->addWidget(ThreadProgress, 1);

    btStopProcess = MakeLargeButton("btStopProcess", "Stop process", "Stop current operation",
                                    QSize(110, 26), ThreadPanel);
    row->addWidget(btStopProcess);

    // Shown in place of the name editor line while an operation runs.
    ThreadPanel->hide();
    return ThreadPanel;
}

QWidget* TMainForm::BuildBottomPanel() {
    BottomPanel = Named(new QWidget(this), "BottomPanel");
    BottomPanel->setFixedHeight(36);
    auto* row = new QHBoxLayout(BottomPanel);
    row->setContentsMargins(5, 0, 5, 0);
    row->setSpacing(3);

    btWorkWithName = MakeWorkModeToggle(
        "btWorkWithName", "NAME", "Work with file names (parts without extension)", BottomPanel);
    btWorkWithExt = MakeWorkModeToggle("btWorkWithExt", "EXT", "Work with extensions of file names",
                                       BottomPanel);
    btWorkWithName->setChecked(workButtons.NameDown());
    btWorkWithExt->setChecked(workButtons.ExtDown());
    auto* dot = Named(new QLabel(QStringLiteral("."), BottomPanel), "lbDot");
    dot->setFont(WindowStyle::EditorFont());
    row->addWidget(btWorkWithName);
    row->addWidget(dot);
    row->addWidget(btWorkWithExt);
    row->addSpacing(5);
    connect(btWorkWithName, &QPushButton::clicked, this,
            [this] { btWorkWithClick(TWorkButton::Name); });
    connect(btWorkWithExt, &QPushButton::clicked, this,
            [this] { btWorkWithClick(TWorkButton::Ext); });

    EditCtrl = Named(new QLineEdit(BottomPanel), "EditCtrl");
    EditCtrl->setFont(WindowStyle::EditorFont());
    EditCtrl->setToolTip(QStringLiteral("File name editor"));
    QPalette editPalette = EditCtrl->palette();
    editPalette.setColor(QPalette::Base, QColor(WindowStyle::Field));
    // Disabled: the button face with black text.
    editPalette.setColor(QPalette::Disabled, QPalette::Base,
                         editPalette.color(QPalette::Active, QPalette::Button));
    editPalette.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    EditCtrl->setPalette(editPalette);
    // The list is empty at start: nothing to edit.
    EditCtrl->setEnabled(false);
    row->addWidget(EditCtrl, 1);
    row->addSpacing(5);

    btBChange =
        MakeLargeButton("btBChange", "Change", "Change item's name", QSize(90, 26), BottomPanel);
    row->addWidget(btBChange);
    return BottomPanel;
}

void TMainForm::BuildStatusBar() {
    StatusBar = Named(new QStatusBar(this), "StatusBar");
    StatusBar->setFixedHeight(25);
    edItemInfo = MakeStatusField("edItemInfo", WindowStyle::Accent, StatusBar);
    edStatusInfo = MakeStatusField("edStatusInfo", 0xFF000000, StatusBar);
    edStatusInfo->setFixedWidth(89);
    edStatusInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edStatusInfo->setText(QStringLiteral("No files"));
    StatusBar->addWidget(edItemInfo, 1);
    StatusBar->addPermanentWidget(edStatusInfo);
    setStatusBar(StatusBar);
}

void TMainForm::ConnectPopups() {
    connect(ListView, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { menus.ListPopUp->exec(ListView->viewport()->mapToGlobal(at)); });
    // On a drop-down field the menu opens over its line edit, which has a menu of its own;
    // the field itself is the target.
    QList<std::pair<QWidget*, QLineEdit*>> fields = {
        {EditCtrl, EditCtrl}, {edItemInfo, edItemInfo}, {edStatusInfo, edStatusInfo}};
    for (QComboBox* combo : operationPanels->HistoryFields()) {
        fields.append({combo, combo->lineEdit()});
    }
    for (const auto& [target, edit] : fields) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this, [this, target, edit](QPoint at) {
            if (insertCommands) {
                insertCommands->PopUpPopup(target);
            }
            menus.PopUp->exec(edit->mapToGlobal(at));
        });
    }
}

void TMainForm::btWorkWithClick(TWorkButton clicked) {
    // While a worker runs the mode it was given stays: the buttons do not change.
    if (!Running()) {
        workButtons.Click(clicked);
    }
    btWorkWithName->setChecked(workButtons.NameDown());
    btWorkWithExt->setChecked(workButtons.ExtDown());
    if (!Running()) {
        nameEditor->RefreshNameEditor();
    }
}

void TMainForm::UpdateActions() {
    const TActionFacts facts{
        .Running = Running(),
        .Entries = List().Count(),
        .Selected = List().SelectedCount(),
        .Focus = focusWidget() != nullptr,
        .UndoSteps = Undo().Count(),
    };
    for (int id = 0; id < ActionCount; ++id) {
        if (const auto enabled = EnabledByRules(static_cast<TActionId>(id), facts)) {
            commands[static_cast<TActionId>(id)]->setEnabled(*enabled);
        }
    }
}

void TMainForm::UpdateFileCount() {
    edStatusInfo->setText(ToQString(FileCountText(List().Count())));
}

void TMainForm::ListViewSelectItem() {
    // A burst of changes (Select All on a long list) makes one refresh.
    if (!ReadTagsTimer->isActive()) {
        ReadTagsTimer->start();
    }
}

void TMainForm::RefreshSelection() {
    ReadTagsTimer->stop();
    nameEditor->RefreshNameEditor();
    operationPanels->UpdateCaseExample(ToText(EditCtrl->text()));
    const int current = List().CurrentIndex();
    edItemInfo->setText(current >= 0 ? ToQString(List().EntryOriginalPath(current)) : QString());
    edItemInfo->setCursorPosition(0);
    UpdateActions();
}

void TMainForm::EnterRunningState() {
    for (TActionId id : {acAddFiles, acAddFolder, acAddFolderTree}) {
        commands[id]->setEnabled(false);
    }
    UpdateActions();
    BottomPanel->hide();
    ThreadPanel->show();
    nameEditor->UpdateNameEditorState();
}

void TMainForm::ShowProgress(int position, int maximum) {
    // Adding chosen files counts one less than their number: the bar shows full, no further.
    const int top = std::max(maximum, 1);
    ThreadProgress->setRange(0, top);
    ThreadProgress->setValue(std::clamp(position, 0, top));
}

void TMainForm::LeaveRunningState() {
    // A newer run may already have started: the window is its then.
    if (Running()) {
        return;
    }
    listModel->Flush();
    for (TActionId id : {acAddFiles, acAddFolder, acAddFolderTree}) {
        commands[id]->setEnabled(true);
    }
    ThreadPanel->hide();
    BottomPanel->show();
}

void TMainForm::RunEnded() {
    UpdateFileCount();
    // The worker's end steps are done: its thread is joined at once.
    session_->Reap();
}

void TMainForm::EntriesChanged() {
    UpdateFileCount();
    UpdateActions();
}

void TMainForm::NamesChanged() {
    // The editor shows the name given back, so that a later Enter does not write the old one.
    nameEditor->RefreshNameEditor();
}

void TMainForm::UndoChanged() {
    // Emptied at the end of a run on the worker's thread: refreshed over here.
    if (QThread::currentThread() == thread()) {
        UpdateActions();
    } else {
        QMetaObject::invokeMethod(
            this, [this] { UpdateActions(); }, Qt::QueuedConnection);
    }
}

void TMainForm::acAboutExecute() {
    if (aboutForm) {
        aboutForm->ShowAbout();
    }
}

void TMainForm::acHelpExecute() {
    // A missing manual is not reported: the desktop is asked for the first one found.
    QString manual = manualPaths_.isEmpty() ? QString() : manualPaths_.first();
    for (const QString& path : manualPaths_) {
        if (QFileInfo::exists(path)) {
            manual = path;
            break;
        }
    }
    if (!manual.isEmpty()) {
        dialogs_->OpenWithDesktop(manual);
    }
}

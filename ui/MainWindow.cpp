#include "ui/MainWindow.h"

#include "filelist/ReportDetail.h"
#include "journal/JournalFolder.h"
#include "ui/AboutWindow.h"
#include "ui/ActionRules.h"
#include "ui/ChangeCasePanel.h"
#include "ui/CutCellDelegate.h"
#include "ui/FieldCommands.h"
#include "ui/FieldEditorWindow.h"
#include "ui/FileListModel.h"
#include "ui/FileListView.h"
#include "ui/FocusMarks.h"
#include "ui/InsertCommands.h"
#include "ui/InsertMarkers.h"
#include "ui/JournalScan.h"
#include "ui/ListCommandHandlers.h"
#include "ui/ListDropTarget.h"
#include "ui/ListHeader.h"
#include "ui/LivePreview.h"
#include "ui/MainDialogs.h"
#include "ui/NameEditor.h"
#include "ui/OperationCommands.h"
#include "ui/OperationPanels.h"
#include "ui/OuterSize.h"
#include "ui/PathAdder.h"
#include "ui/QtText.h"
#include "ui/SelectionMirror.h"
#include "ui/StatusTipFilter.h"
#include "ui/TagOptions.h"
#include "ui/UndoNotices.h"
#include "ui/UnreadFoldersNotice.h"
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

namespace morwick::ui {

namespace {

struct Column {
    const char* caption;
    int width; // at first start
};
constexpr Column columns[] = {
    {"File name", 140}, {"Original name", 90}, {"Folder", 110}, {"Size", 70}, {"Report", 80},
};

template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* makeWorkModeToggle(const char* name, const char* caption, const char* hint,
                                QWidget* parent) {
    auto* button = named(new QPushButton(QString::fromLatin1(caption), parent), name);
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

QPushButton* makeLargeButton(const char* name, const char* caption, const char* hint, QSize size,
                             QWidget* parent) {
    auto* button = named(new QPushButton(QString::fromLatin1(caption), parent), name);
    button->setFixedSize(size);
    button->setToolTip(QString::fromLatin1(hint));
    style::styleLargeButton(button);
    return button;
}

// A read-only field of the status line: no border, on the bar's colour.
QLineEdit* makeStatusField(const char* name, QRgb textColour, QWidget* parent) {
    auto* field = named(new QLineEdit(parent), name);
    field->setReadOnly(true);
    field->setFrame(false);
    field->setFocusPolicy(Qt::ClickFocus);
    field->setFont(style::statusFont());
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    palette.setColor(QPalette::Text, QColor(textColour));
    field->setPalette(palette);
    return field;
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), m_commands(this), m_ownDialogs(std::make_unique<QtMainDialogs>()),
      m_dialogs(m_ownDialogs.get()) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Zelbo's Morwick"));
    setWindowIcon(QIcon(iconPath("logo")));
    style::installFontSubstitutes();
    setFont(style::windowFont());
    style::applyWindowPalette(this);
    installEventFilter(new StatusTipFilter(this));

    m_host = std::make_unique<WindowHost>(WindowHost::Handlers{
        .enterRunningState = [this] { enterRunningState(); },
        .showProgress = [this](int position, int maximum) { showProgress(position, maximum); },
        .leaveRunningState = [this] { leaveRunningState(); },
        .refreshSelection =
            [this] {
                if (!running()) {
                    refreshSelection();
                }
            },
        .updateFileCount = [this] { runEnded(); },
        .showUnreadFolders =
            [this](const operations::UnreadFolders& unread) { m_unreadFolders = unread; },
        .runFailed = [this](const QString& reason) { m_runFailure = reason; },
        .showRenamedBack =
            [this](std::size_t renamedBack, std::size_t leftAlone) {
                m_renamedBack = renamedBackNotice(renamedBack, leftAlone);
            },
    });
    m_session = std::make_unique<session::Session>(*m_host);
    m_quit = [] { QCoreApplication::exit(0); };
    m_manualPaths = {QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/../share/zelbos-morwick/manual/index.html"))};

    m_menus = buildMainMenus(this, m_commands);
    m_tagOptions = new TagOptionsControl(findChild<QMenu*>(QStringLiteral("mnEdit")),
                                         m_commands[action::ReloadTags], m_session->engine(), this);
    buildCentre();
    buildStatusBar();
    m_operationPanels = new OperationPanels(
        *m_session, m_commands, [this] { return workMode(); }, m_captionPanelsHolder, m_editCtrl,
        this);
    m_livePreview = new LivePreview(
        *m_session, *m_operationPanels, [this] { return workMode(); }, m_statusBar, this);
    connectPopups();
    m_rightPanel->setMinimumSize(m_operationPanels->neededSize() +
                                 QSize(m_listView->minimumSizeHint().width(), 0));

    m_readTagsTimer = named(new QTimer(this), "ReadTagsTimer");
    m_readTagsTimer->setSingleShot(true);
    m_readTagsTimer->setInterval(10);
    connect(m_readTagsTimer, &QTimer::timeout, this, &MainWindow::refreshSelection);

    m_focusMarks = new FocusMarks([this](QWidget* field, bool) { fieldFocusChanged(field); }, this);
    m_nameEditor = new NameEditor(
        list(), undo(), {this, m_editCtrl, m_itemInfoEdit, m_statusInfoEdit, m_listView},
        {[this] { return running(); }, [this] { return workMode(); }}, *m_focusMarks, this);
    m_windowInput = new WindowInput(this, m_listView, {m_bottomPanel, m_statusBar});
    connectCommands();
    new ListHeader(m_listView, *m_session, this);

    // The design size of the client area and the place of the first start.
    resize(677, 511);
    move(0, 108);
    createContents();
}

MainWindow::~MainWindow() {
    // The worker finishes the entry in hand; then nothing of it touches the list or the window.
    m_session->stopAndWait();
    list().setObserver(nullptr);
    m_session->removeObserver(this);
    // The core goes before the widgets: the focus moves while they go, and nothing may answer.
    disconnect(m_operationPanels, nullptr, this, nullptr);
    delete std::exchange(m_livePreview, nullptr);
    delete std::exchange(m_windowInput, nullptr);
    delete std::exchange(m_nameEditor, nullptr);
    delete std::exchange(m_focusMarks, nullptr);
}

void MainWindow::setFieldEditorWindow(FieldEditorWindow* form) {
    m_fieldEditorWindow = form;
    if (m_fieldEditorWindow) {
        m_fieldEditorWindow->setMarkerSource(
            [this] { return insertMarkersOf(m_session->engine()); });
    }
    m_operationPanels->setFieldEditor(
        [this](QString& text, bool showWildcards, bool showParameters) {
            return m_fieldEditorWindow &&
                   m_fieldEditorWindow->editFieldText(text, showWildcards, showParameters);
        });
}

void MainWindow::setDialogs(MainDialogs* dialogs) {
    m_dialogs = dialogs ? dialogs : m_ownDialogs.get();
}

bool MainWindow::running() const {
    return m_session->isRunning();
}

void MainWindow::createContents() {
    m_operationPanels->showOperationPanel(nullptr);
    m_nameEditor->updateNameEditorState();
    m_session->addObserver(this);
    for (QComboBox* field : m_operationPanels->historyFields()) {
        m_histories.addField(field);
    }
    m_histories.setErrorReport([this](const QString& path, HistoryFailure failure) {
        const QString text = failure == HistoryFailure::Read
                                 ? QStringLiteral("Cannot read the file \"%1\".").arg(path)
                                 : QStringLiteral("Cannot write the file \"%1\".").arg(path);
        // At start-up the message waits for the event loop, and for a test's dialogs.
        if (isVisible()) {
            m_dialogs->showError(this, text);
        } else {
            showErrorLater(text);
        }
    });
    m_histories.loadHistories();
    loadWindowOptions();
    updateFileCount();
    // No field has the focus yet: no insert command applies.
    m_insertCommands->updateInsertActions(nullptr);
    updateActions();
    // The panel starts in insert mode with "Insert" down, the name editor line in NAME mode.
    m_workWithNameButton->setChecked(m_workButtons.nameDown());
    m_workWithExtButton->setChecked(m_workButtons.extDown());
    // Nothing is renamed back unless the user asks: the window only tells of a cut batch.
    auto* scan = new JournalScan(journal::journalFolder(), this);
    connect(scan, &JournalScan::found, this, &MainWindow::showCutShort);
}

void MainWindow::loadWindowOptions() {
    TagOptions tagOptions;
    loadTagOptions(OptionsFileName, tagOptions);
    m_tagOptions->apply(tagOptions);
    Options options = defaultOptions();
    switch (loadOptions(OptionsFileName, options)) {
    case LoadOptionsResult::Loaded:
        if (options.bounds) {
            const QScreen* screen = QGuiApplication::primaryScreen();
            options.bounds = usableBounds(*options.bounds,
                                          screen ? screen->virtualGeometry()
                                                 : QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        }
        applyWindowOptions(options, {this, m_listView, m_operationCommands, m_operationPanels});
        if (options.windowState == 0 && options.bounds) {
            new OuterSize(this, QSize(options.bounds->width, options.bounds->height));
        }
        break;
    case LoadOptionsResult::Unreadable:
        showErrorLater(QStringLiteral("Cannot read the file \"%1\".")
                           .arg(QFile::decodeName(optionsPath(OptionsFileName).c_str())));
        break;
    case LoadOptionsResult::Missing:
        // The start values hold.
        break;
    }
}

bool MainWindow::saveWindowOptions() {
    const Options options =
        windowOptionsNow({this, m_listView, m_operationCommands, m_operationPanels});
    if (saveOptions(OptionsFileName, options) &&
        saveTagOptions(OptionsFileName, m_tagOptions->options())) {
        return true;
    }
    m_dialogs->showError(this, QStringLiteral("Cannot write the file \"%1\".")
                                   .arg(QFile::decodeName(optionsPath(OptionsFileName).c_str())));
    return false;
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The field that takes the keys has them from the first paint, and the commands know it.
    m_nameEditor->updateNameEditorState();
    updateActions();
}

void MainWindow::showErrorLater(const QString& text) {
    QTimer::singleShot(0, this, [this, text] { m_dialogs->showError(this, text); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The run is asked to stop and not waited for here; the list outlives it (destructor).
    m_session->requestStop();
    // A file that cannot be written is named; the window closes all the same.
    m_histories.saveHistories();
    saveWindowOptions();
    event->accept();
}

void MainWindow::fieldFocusChanged(QWidget* field) {
    if (m_insertCommands) {
        m_insertCommands->updateInsertActions(field);
    }
    updateActions();
}

void MainWindow::onExit() {
    // No FormClose and nothing saved; but no file is left under a temporary name.
    m_session->stopAndWait();
    if (m_quit) {
        m_quit();
    }
}

void MainWindow::connectCommands() {
    const DialogSource dialogs = [this]() -> MainDialogs& { return *m_dialogs; };
    m_listCommands = new ListCommandHandlers(*m_session, m_commands, dialogs, this, this);
    m_fieldCommands = new FieldCommands(*m_session, m_commands, this,
                                        {m_editCtrl, m_itemInfoEdit, m_statusInfoEdit}, this);
    m_operationCommands = new OperationCommands(*m_session, m_commands, dialogs, this, this);
    connect(m_operationCommands, &OperationCommands::applyRefused, this,
            &MainWindow::showApplyRefused);
    connect(m_operationCommands, &OperationCommands::undoRefused, this,
            [this](const QString& reason) { showStatusNotice(undoRefusedText(reason)); });
    m_pathAdder = new PathAdder(*m_session, this);
    new ListDropTarget(m_listView, *m_pathAdder);
    connect(m_stopProcessButton, &QPushButton::clicked, m_pathAdder, &PathAdder::dropWaiting);
    connect(m_pathAdder, &PathAdder::refused, this,
            [this](const QString& text) { showStatusNotice(text); });
    // A new batch makes the notice of a cut one stale: the undo would take the new one back.
    for (action::Id id : {action::ApplyChanges, action::ApplyResolved, action::UndoApply}) {
        connect(m_commands[id], &QAction::triggered, this, [this] {
            m_batchStarted = true;
            m_cutShort.reset();
        });
    }
    m_insertCommands = new InsertCommands(
        m_session->engine(), m_commands, this, m_menus.insertWildcardMenu,
        m_menus.insertParameterMenu,
        {[this](const QWidget* field) { return m_operationPanels->wildcardsAllowed(field); },
         [this](const QWidget* field) { return m_operationPanels->parametersAllowed(field); }},
        this);
    connect(m_operationPanels, &OperationPanels::fieldFocusChanged, this,
            [this](QWidget* field, bool) { fieldFocusChanged(field); });
    connect(m_commands[action::Undo], &QAction::triggered, this, [this] { m_session->undoLast(); });
    connect(m_commands[action::About], &QAction::triggered, this, &MainWindow::onAbout);
    connect(m_commands[action::Help], &QAction::triggered, this, &MainWindow::onHelp);
    connect(m_commands[action::Exit], &QAction::triggered, this, &MainWindow::onExit);
    connect(m_bChangeButton, &QPushButton::clicked, this,
            [this] { m_nameEditor->commitNameEditor(true); });
    connect(m_stopProcessButton, &QPushButton::clicked, this, [this] { m_session->requestStop(); });
    connect(m_listView->horizontalHeader(), &QHeaderView::sectionClicked, m_listCommands,
            &ListCommandHandlers::onHeaderClicked);
    connect(m_listView, &QAbstractItemView::doubleClicked, m_listCommands,
            &ListCommandHandlers::onDoubleClicked);
    connect(m_selectionMirror, &SelectionMirror::changed, this, &MainWindow::onSelectionChanged);
    connect(m_listModel, &FileListModel::fileCountShown, this, &MainWindow::updateFileCount);
}

void MainWindow::buildCentre() {
    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_rightPanel = named(new QWidget(centre), "RightPanel");
    auto* row = new QHBoxLayout(m_rightPanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The operation panels go in here; hidden while none is shown.
    m_captionPanelsHolder = named(new QWidget(m_rightPanel), "CaptionPanelsHolder");
    m_captionPanelsHolder->setFixedWidth(180);
    auto* holderLayout = new QVBoxLayout(m_captionPanelsHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    m_captionPanelsHolder->hide();
    row->addWidget(m_captionPanelsHolder);

    m_listView = named(new FileListView(m_rightPanel), "ListView");
    m_listModel = new FileListModel(list(), m_listView);
    m_listView->setModel(m_listModel);
    m_selectionMirror =
        new SelectionMirror(list(), *m_listModel, *m_listView->selectionModel(), this);
    m_listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setAlternatingRowColors(true);
    m_listView->setShowGrid(false);
    m_listView->setWordWrap(false);
    m_listView->setTabKeyNavigation(false);
    // One step of the scroll bar is one row, the unit of the wheel rule.
    m_listView->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_listView->setIconSize(QSize(15, 15));
    m_listView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_listView->setItemDelegate(new CutCellDelegate(m_listView));
    QPalette listPalette = m_listView->palette();
    listPalette.setColor(QPalette::Base, Qt::white);
    listPalette.setColor(QPalette::AlternateBase, QColor(style::field));
    listPalette.setColor(QPalette::Text, Qt::black);
    m_listView->setPalette(listPalette);
    // Every row the same height, so a million of them cost nothing to lay out.
    QHeaderView* rows = m_listView->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(std::max(17, m_listView->fontMetrics().height() + 4));
    QHeaderView* header = m_listView->horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The headers never show the selection. With the list's own they would test a column's
    // every row for each paint: a million rows per section when most are selected.
    for (QHeaderView* headerView : {header, rows}) {
        headerView->setSelectionModel(new QItemSelectionModel(m_listModel, headerView));
    }
    applyColumnWidths();
    row->addWidget(m_listView, 1);

    column->addWidget(m_rightPanel, 1);
    column->addWidget(buildThreadPanel());
    column->addWidget(buildBottomPanel());
    setCentralWidget(centre);
}

void MainWindow::applyColumnWidths() {
    for (int i = 0; const auto& columnInfo : columns) {
        m_listView->setColumnWidth(i++, columnInfo.width);
    }
}

QWidget* MainWindow::buildThreadPanel() {
    m_threadPanel = named(new QWidget(this), "ThreadPanel");
    m_threadPanel->setFixedHeight(36);
    auto* row = new QHBoxLayout(m_threadPanel);
    row->setContentsMargins(5, 0, 5, 0);
    row->setSpacing(8);

    m_threadProgress = named(new QProgressBar(m_threadPanel), "ThreadProgress");
    m_threadProgress->setFixedHeight(15);
    m_threadProgress->setMinimumWidth(100);
    m_threadProgress->setTextVisible(false);
    m_threadProgress->setValue(0);
    row->addWidget(m_threadProgress, 1);

    m_stopProcessButton = makeLargeButton("btStopProcess", "Stop process", "Stop current operation",
                                          QSize(110, 26), m_threadPanel);
    row->addWidget(m_stopProcessButton);

    // Shown in place of the name editor line while an operation runs.
    m_threadPanel->hide();
    return m_threadPanel;
}

QWidget* MainWindow::buildBottomPanel() {
    m_bottomPanel = named(new QWidget(this), "BottomPanel");
    m_bottomPanel->setFixedHeight(36);
    auto* row = new QHBoxLayout(m_bottomPanel);
    row->setContentsMargins(5, 0, 5, 0);
    row->setSpacing(3);

    m_workWithNameButton = makeWorkModeToggle(
        "btWorkWithName", "NAME", "Work with file names (parts without extension)", m_bottomPanel);
    m_workWithExtButton = makeWorkModeToggle("btWorkWithExt", "EXT",
                                             "Work with extensions of file names", m_bottomPanel);
    m_workWithNameButton->setChecked(m_workButtons.nameDown());
    m_workWithExtButton->setChecked(m_workButtons.extDown());
    auto* dot = named(new QLabel(QStringLiteral("."), m_bottomPanel), "lbDot");
    dot->setFont(style::editorFont());
    row->addWidget(m_workWithNameButton);
    row->addWidget(dot);
    row->addWidget(m_workWithExtButton);
    row->addSpacing(5);
    connect(m_workWithNameButton, &QPushButton::clicked, this,
            [this] { onWorkButtonClicked(filelist::WorkButton::Name); });
    connect(m_workWithExtButton, &QPushButton::clicked, this,
            [this] { onWorkButtonClicked(filelist::WorkButton::Ext); });

    m_editCtrl = named(new QLineEdit(m_bottomPanel), "EditCtrl");
    m_editCtrl->setFont(style::editorFont());
    m_editCtrl->setToolTip(QStringLiteral("File name editor"));
    QPalette editPalette = m_editCtrl->palette();
    editPalette.setColor(QPalette::Base, QColor(style::field));
    // Disabled: the button face with black text.
    editPalette.setColor(QPalette::Disabled, QPalette::Base,
                         editPalette.color(QPalette::Active, QPalette::Button));
    editPalette.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    m_editCtrl->setPalette(editPalette);
    // The list is empty at start: nothing to edit.
    m_editCtrl->setEnabled(false);
    row->addWidget(m_editCtrl, 1);
    row->addSpacing(5);

    m_bChangeButton =
        makeLargeButton("btBChange", "Change", "Change item's name", QSize(90, 26), m_bottomPanel);
    row->addWidget(m_bChangeButton);
    return m_bottomPanel;
}

void MainWindow::buildStatusBar() {
    m_statusBar = named(new QStatusBar(this), "StatusBar");
    m_statusBar->setFixedHeight(25);
    m_itemInfoEdit = makeStatusField("edItemInfo", style::Accent, m_statusBar);
    m_statusInfoEdit = makeStatusField("edStatusInfo", 0xFF000000, m_statusBar);
    m_statusInfoEdit->setFixedWidth(89);
    m_statusInfoEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_statusInfoEdit->setText(QStringLiteral("No files"));
    m_statusBar->addWidget(m_itemInfoEdit, 1);
    m_statusBar->addPermanentWidget(m_statusInfoEdit);
    setStatusBar(m_statusBar);
}

void MainWindow::connectPopups() {
    connect(m_listView, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        m_menus.listPopUp->exec(m_listView->viewport()->mapToGlobal(at));
    });
    // On a drop-down field the menu opens over its line edit, which has a menu of its own;
    // the field itself is the target.
    QList<std::pair<QWidget*, QLineEdit*>> fields = {{m_editCtrl, m_editCtrl},
                                                     {m_itemInfoEdit, m_itemInfoEdit},
                                                     {m_statusInfoEdit, m_statusInfoEdit}};
    for (QComboBox* combo : m_operationPanels->historyFields()) {
        fields.append({combo, combo->lineEdit()});
    }
    for (const auto& [target, edit] : fields) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this,
                [this, target = target, edit = edit](QPoint at) {
                    if (m_insertCommands) {
                        m_insertCommands->onPopupAboutToShow(target);
                    }
                    m_menus.popUp->exec(edit->mapToGlobal(at));
                });
    }
}

void MainWindow::onWorkButtonClicked(filelist::WorkButton clicked) {
    // While a worker runs the mode it was given stays: the buttons do not change.
    if (!running()) {
        m_workButtons.click(clicked);
    }
    m_workWithNameButton->setChecked(m_workButtons.nameDown());
    m_workWithExtButton->setChecked(m_workButtons.extDown());
    if (!running()) {
        m_nameEditor->refreshNameEditor();
        m_livePreview->refresh();
    }
}

void MainWindow::updateActions() {
    const ActionFacts facts{
        .running = running(),
        .entries = list().count(),
        .selected = list().selectedCount(),
        .focus = focusWidget() != nullptr,
        .undoSteps = undo().count(),
    };
    for (int id = 0; id < action::Count; ++id) {
        if (const auto enabled = enabledByRules(static_cast<action::Id>(id), facts)) {
            m_commands[static_cast<action::Id>(id)]->setEnabled(*enabled);
        }
    }
}

void MainWindow::updateFileCount() {
    m_statusInfoEdit->setText(toQString(filelist::fileCountText(list().count())));
}

void MainWindow::onSelectionChanged() {
    // A burst of changes (Select All on a long list) makes one refresh.
    if (!m_readTagsTimer->isActive()) {
        m_readTagsTimer->start();
    }
}

void MainWindow::refreshSelection() {
    m_readTagsTimer->stop();
    m_nameEditor->refreshNameEditor();
    m_operationPanels->updateCaseExample(toText(m_editCtrl->text()));
    const int current = list().currentIndex();
    m_itemInfoEdit->setText(current >= 0 ? toQString(list().entryOriginalPath(current))
                            : m_cutShort ? m_cutShort->text
                                         : QString());
    m_itemInfoEdit->setCursorPosition(0);
    m_livePreview->refresh();
    // The hint says why the current entry's rename failed, where the system said.
    const int error = current >= 0 ? list().reportError(current) : 0;
    m_itemInfoEdit->setToolTip(error != 0
                                   ? toQString(list().report(current)) + QStringLiteral(": ") +
                                         QString::fromStdString(filelist::detailText(error))
                               : current < 0 && m_cutShort ? m_cutShort->hint
                                                           : QString());
    updateActions();
}

void MainWindow::enterRunningState() {
    for (action::Id id : {action::AddFiles, action::AddFolder, action::AddFolderTree}) {
        m_commands[id]->setEnabled(false);
    }
    updateActions();
    m_bottomPanel->hide();
    m_threadPanel->show();
    m_nameEditor->updateNameEditorState();
    m_livePreview->refresh();
}

void MainWindow::showProgress(int position, int maximum) {
    // Adding chosen files counts one less than their number: the bar shows full, no further.
    const int top = std::max(maximum, 1);
    m_threadProgress->setRange(0, top);
    m_threadProgress->setValue(std::clamp(position, 0, top));
}

void MainWindow::leaveRunningState() {
    // A newer run may already have started: the window is its then.
    if (running()) {
        return;
    }
    m_listModel->flush();
    for (action::Id id : {action::AddFiles, action::AddFolder, action::AddFolderTree}) {
        m_commands[id]->setEnabled(true);
    }
    m_threadPanel->hide();
    m_bottomPanel->show();
}

void MainWindow::runEnded() {
    updateFileCount();
    showUnreadFolders();
    showRunFailure();
    showRenamedBack();
    // The worker's end steps are done: its thread is joined at once.
    m_session->reap();
    m_pathAdder->startNext();
}

// The status line's left field tells it until the selection next changes.
void MainWindow::showRunFailure() {
    const QString reason = std::exchange(m_runFailure, QString());
    if (reason.isEmpty()) {
        return;
    }
    showStatusNotice(QStringLiteral("The operation stopped: ") + reason);
}

void MainWindow::showApplyRefused(const QString& reason) {
    showStatusNotice(QStringLiteral("Nothing was renamed: cannot write the journal: ") + reason);
}

void MainWindow::showRenamedBack() {
    const QString said = std::exchange(m_renamedBack, QString());
    if (!said.isEmpty()) {
        showStatusNotice(said);
    }
}

void MainWindow::showCutShort(const StatusNotice& notice) {
    if (m_batchStarted) {
        return;
    }
    m_cutShort = notice;
    // Where the status line says nothing else already.
    if (list().currentIndex() < 0 && m_itemInfoEdit->text().isEmpty()) {
        showStatusNotice(notice.text, notice.hint);
    }
}

void MainWindow::showStatusNotice(const QString& text, const QString& hint) {
    m_itemInfoEdit->setText(text);
    m_itemInfoEdit->setCursorPosition(0);
    m_itemInfoEdit->setToolTip(hint);
}

void MainWindow::showUnreadFolders() {
    const operations::UnreadFolders unread = std::exchange(m_unreadFolders, {});
    if (unread.count == 0) {
        return;
    }
    const StatusNotice notice = unreadFoldersNotice(unread);
    showStatusNotice(notice.text, notice.hint);
}

void MainWindow::entriesChanged() {
    updateFileCount();
    updateActions();
}

void MainWindow::namesChanged() {
    // The editor shows the name given back, so that a later Enter does not write the old one.
    m_nameEditor->refreshNameEditor();
    m_livePreview->refresh();
}

void MainWindow::undoChanged() {
    // Emptied at the end of a run on the worker's thread: refreshed over here.
    if (QThread::currentThread() == thread()) {
        updateActions();
    } else {
        QMetaObject::invokeMethod(
            this, [this] { updateActions(); }, Qt::QueuedConnection);
    }
}

void MainWindow::onAbout() {
    if (m_aboutWindow) {
        m_aboutWindow->showAbout();
    }
}

void MainWindow::onHelp() {
    // A missing manual is not reported: the desktop is asked for the first one found.
    QString manual = m_manualPaths.isEmpty() ? QString() : m_manualPaths.first();
    for (const QString& path : m_manualPaths) {
        if (QFileInfo::exists(path)) {
            manual = path;
            break;
        }
    }
    if (!manual.isEmpty()) {
        m_dialogs->openWithDesktop(manual);
    }
}

} // namespace morwick::ui

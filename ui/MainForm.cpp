#include "ui/MainForm.h"

#include "ui/AboutForm.h"
#include "ui/WindowStyle.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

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

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), commands(this) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Zelbo's Morwick"));
    setWindowIcon(QIcon(IconPath("logo")));
    WindowStyle::InstallFontSubstitutes();
    setFont(WindowStyle::WindowFont());
    WindowStyle::ApplyWindowPalette(this);

    menus = BuildMainMenus(this, commands);
    BuildCentre();
    BuildStatusBar();
    ConnectPopups();

    ReadTagsTimer = Named(new QTimer(this), "ReadTagsTimer");
    ReadTagsTimer->setSingleShot(true);
    ReadTagsTimer->setInterval(10);

    connect(commands[acAbout], &QAction::triggered, this, &TMainForm::acAboutExecute);

    // The design size of the client area and the place of the first start.
    resize(677, 511);
    move(0, 108);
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
    listModel = new QStandardItemModel(0, std::size(Columns), ListView);
    for (int i = 0; const auto& columnInfo : Columns) {
        listModel->setHeaderData(i++, Qt::Horizontal, QString::fromLatin1(columnInfo.Caption));
    }
    ListView->setModel(listModel);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setAlternatingRowColors(true);
    ListView->setShowGrid(false);
    ListView->setWordWrap(false);
    ListView->setTabKeyNavigation(false);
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
    for (QLineEdit* field : {EditCtrl, edItemInfo, edStatusInfo}) {
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(field, &QWidget::customContextMenuRequested, this, [this, field](QPoint at) {
            popUpTarget = field;
            menus.PopUp->exec(field->mapToGlobal(at));
        });
    }
}

void TMainForm::btWorkWithClick(TWorkButton clicked) {
    // The buttons show the pair's state, which keeps at least one of them down.
    workButtons.Click(clicked);
    btWorkWithName->setChecked(workButtons.NameDown());
    btWorkWithExt->setChecked(workButtons.ExtDown());
}

void TMainForm::acAboutExecute() {
    if (aboutForm) {
        aboutForm->ShowAbout();
    }
}

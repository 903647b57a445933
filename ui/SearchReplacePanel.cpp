#include "ui/SearchReplacePanel.h"

#include "ui/InputHistory.h"
#include "ui/QtText.h"
#include "ui/Settings.h"
#include "ui/WindowStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

TSearchReplacePanel::TSearchReplacePanel(QWidget* parent)
    : TCaptionPanel(QStringLiteral("cpSR"), QStringLiteral("Search & Replace"), parent) {
    AddLabel(this, QStringLiteral("Search for what?"), 10, 30);
    edSearchWhat = AddHistoryField(
        this, QStringLiteral("edSearchWhat"),
        QStringLiteral("String that will program look for (with or without wildcards)"), 5, 50,
        151);
    edSearchWhatExp = AddEditorButton(this, QStringLiteral("edSearchWhatExp"), edSearchWhat);
    chMatchCase = AddTickBox(this, QStringLiteral("chMatchCase"), QStringLiteral("Match Case"),
                             QStringLiteral("Match exact text case as in text"), 10, 73);
    chWholeWords =
        AddTickBox(this, QStringLiteral("chWholeWords"), QStringLiteral("Whole words only"),
                   QStringLiteral("Find only whole words, separated by space or new line"), 10, 90);
    chWildcards = AddTickBox(
        this, QStringLiteral("chWildcards"), QStringLiteral("Use wildcards (*, ? and &&)"),
        QStringLiteral("Use expressions with wildcards * (group of characters), ? (single "
                       "character),  & (number) and ^ (digit)"),
        10, 107);
    connect(chWildcards, &QCheckBox::toggled, this, &TSearchReplacePanel::chWildcardsClick);

    ReplaceRollOut = new QWidget(this);
    ReplaceRollOut->setObjectName(QStringLiteral("ReplaceRollOut"));
    ReplaceRollOut->setGeometry(5, 132, 170, RollOutOpenHeight);
    ReplaceRollOutHeader = new QPushButton(QStringLiteral("Replace is ON"), ReplaceRollOut);
    ReplaceRollOutHeader->setObjectName(QStringLiteral("ReplaceRollOutHeader"));
    ReplaceRollOutHeader->setToolTip(QStringLiteral("Click here to turn replace on or off"));
    ReplaceRollOutHeader->setGeometry(0, 0, 170, RollOutClosedHeight);
    ReplaceRollOutHeader->setFocusPolicy(Qt::NoFocus);
    QFont headerFont = ReplaceRollOutHeader->font();
    headerFont.setBold(true);
    ReplaceRollOutHeader->setFont(headerFont);
    PaintChosen(ReplaceRollOutHeader, true, Qt::black);
    connect(ReplaceRollOutHeader, &QPushButton::clicked, this, [this] {
        if (replaceOn_)
            ReplaceRollOutCollapse();
        else
            ReplaceRollOutExpand();
    });

    // Below the header, hidden while the roll-out is closed; tops are the roll-out's less the
    // header's height.
    rollOutContent_ = new QWidget(ReplaceRollOut);
    rollOutContent_->setGeometry(0, RollOutClosedHeight, 170,
                                 RollOutOpenHeight - RollOutClosedHeight);
    constexpr int top = -RollOutClosedHeight;
    AddLabel(rollOutContent_, QStringLiteral("Replace it with?"), 5, top + 30);
    edReplaceWith = AddHistoryField(rollOutContent_, QStringLiteral("edReplaceWith"),
                                    QStringLiteral("Text that will replace found text-parts "
                                                   "(with or without custom or predefined "
                                                   "variables)"),
                                    5, top + 50, 141);
    EdReplaceWithExp =
        AddEditorButton(rollOutContent_, QStringLiteral("EdReplaceWithExp"), edReplaceWith);
    chParamsSR = AddTickBox(
        rollOutContent_, QStringLiteral("chParamsSR"), QStringLiteral("Use parameter variables"),
        QStringLiteral("Use parameters generated at runtime (ID3 tags and such)"), 5, top + 73);
    chVariables = AddTickBox(
        rollOutContent_, QStringLiteral("chVariables"), QStringLiteral("Use custom variables"),
        QStringLiteral("Save text marked with wildcards under some name, for latter use"), 5,
        top + 90);
    chVariables->setEnabled(false);

    chSelOnlySR = AddTickBox(this, QStringLiteral("chSelOnlySR"), QStringLiteral("Selection only"),
                             QStringLiteral("Do the operation only on selection"), 10, 257);
    btStartSR = AddLargeButton(QStringLiteral("btStartSR"), QStringLiteral("Replace"),
                               QStringLiteral("Start search or replace process"), 280);
    connect(btStartSR, &QPushButton::clicked, this, &TSearchReplacePanel::btStartSRClick);
}

void TSearchReplacePanel::MoveBelowRollOut(int dy) {
    for (QWidget* below : {static_cast<QWidget*>(chSelOnlySR), static_cast<QWidget*>(btStartSR)})
        below->move(below->x(), below->y() + dy);
}

void TSearchReplacePanel::ReplaceRollOutCollapse() {
    if (!replaceOn_)
        return;
    replaceOn_ = false;
    btStartSR->setText(QStringLiteral("Search"));
    ReplaceRollOut->resize(ReplaceRollOut->width(), RollOutClosedHeight);
    rollOutContent_->hide();
    MoveBelowRollOut(RollOutClosedHeight - RollOutOpenHeight);
    ReplaceRollOutHeader->setText(QStringLiteral("Replace is OFF"));
    PaintChosen(ReplaceRollOutHeader, false, Qt::black);
}

void TSearchReplacePanel::ReplaceRollOutExpand() {
    if (replaceOn_)
        return;
    replaceOn_ = true;
    btStartSR->setText(QStringLiteral("Replace"));
    ReplaceRollOut->resize(ReplaceRollOut->width(), RollOutOpenHeight);
    rollOutContent_->show();
    MoveBelowRollOut(RollOutOpenHeight - RollOutClosedHeight);
    ReplaceRollOutHeader->setText(QStringLiteral("Replace is ON"));
    PaintChosen(ReplaceRollOutHeader, true, Qt::black);
}

void TSearchReplacePanel::chWildcardsClick() {
    // Only enabled or not: the box keeps its tick, which still reaches UseVars.
    chVariables->setEnabled(chWildcards->isChecked());
}

bool TSearchReplacePanel::WildcardsAllowed(const QWidget* field) const {
    return (field == edSearchWhat || field == edReplaceWith) && chWildcards->isChecked();
}

bool TSearchReplacePanel::ParametersAllowed(const QWidget* field) const {
    return field == edReplaceWith && chParamsSR->isChecked();
}

void TSearchReplacePanel::ApplyOptions(const TOptions& options) {
    chMatchCase->setChecked(options.MatchCase);
    chWholeWords->setChecked(options.WholeWords);
    chParamsSR->setChecked(options.ParamsSR);
    chVariables->setChecked(options.Variables);
    chWildcards->setChecked(options.Wildcards);
    chSelOnlySR->setChecked(options.SelOnlySR);
}

void TSearchReplacePanel::StoreOptions(TOptions& options) const {
    options.MatchCase = chMatchCase->isChecked();
    options.WholeWords = chWholeWords->isChecked();
    options.ParamsSR = chParamsSR->isChecked();
    options.Variables = chVariables->isChecked();
    options.Wildcards = chWildcards->isChecked();
    options.SelOnlySR = chSelOnlySR->isChecked();
}

void TSearchReplacePanel::btStartSRClick() {
    if (!StartAllowed())
        return;
    TSearchArgs args;
    // Read before the history step: the pattern is used as typed.
    args.FindWhat = ToText(edSearchWhat->currentText());
    args.MatchCase = chMatchCase->isChecked();
    args.WholeWords = chWholeWords->isChecked();
    args.UseWildcards = chWildcards->isChecked();
    AddToHistory(edSearchWhat);
    if (replaceOn_) {
        TReplaceArgs replace;
        replace.ReplaceWith = ToText(edReplaceWith->currentText());
        replace.UseParams = chParamsSR->isChecked();
        replace.UseVars = chVariables->isChecked(); // also while the box is disabled
        AddToHistory(edReplaceWith);
        args.Replace = replace;
    }
    args.SelectionOnly = chSelOnlySR->isChecked();
    emit startSearch(args);
}

#include "ui/SearchReplacePanel.h"

#include "ui/CounterFields.h"
#include "ui/InputHistory.h"
#include "ui/QtText.h"
#include "ui/Settings.h"
#include "ui/WindowStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace morwick::ui {

SearchReplacePanel::SearchReplacePanel(QWidget* parent)
    : CaptionPanel(QStringLiteral("cpSR"), QStringLiteral("Search & Replace"), parent) {
    addLabel(this, QStringLiteral("Search for what?"), 10, 30);
    searchWhatEdit = addHistoryField(
        this, QStringLiteral("edSearchWhat"),
        QStringLiteral("String that will program look for (with or without wildcards)"), 5, 50,
        151);
    searchWhatEditorButton =
        addEditorButton(this, QStringLiteral("edSearchWhatExp"), searchWhatEdit);
    matchCaseBox = addTickBox(this, QStringLiteral("chMatchCase"), QStringLiteral("Match Case"),
                              QStringLiteral("Match exact text case as in text"), 10, 73);
    wholeWordsBox =
        addTickBox(this, QStringLiteral("chWholeWords"), QStringLiteral("Whole words only"),
                   QStringLiteral("Find only whole words, separated by space or new line"), 10, 90);
    wildcardsBox = addTickBox(
        this, QStringLiteral("chWildcards"), QStringLiteral("Use wildcards (*, ? and &&)"),
        QStringLiteral("Use expressions with wildcards * (group of characters), ? (single "
                       "character),  & (number) and ^ (digit)"),
        10, 107);
    connect(wildcardsBox, &QCheckBox::toggled, this, &SearchReplacePanel::onWildcardsToggled);

    replaceRollOut = new QWidget(this);
    replaceRollOut->setObjectName(QStringLiteral("ReplaceRollOut"));
    replaceRollOut->setGeometry(5, 132, 170, rollOutOpenHeight);
    replaceRollOutHeader = new QPushButton(QStringLiteral("Replace is ON"), replaceRollOut);
    replaceRollOutHeader->setObjectName(QStringLiteral("ReplaceRollOutHeader"));
    replaceRollOutHeader->setToolTip(QStringLiteral("Click here to turn replace on or off"));
    replaceRollOutHeader->setGeometry(0, 0, 170, rollOutClosedHeight);
    replaceRollOutHeader->setFocusPolicy(Qt::NoFocus);
    QFont headerFont = replaceRollOutHeader->font();
    headerFont.setBold(true);
    replaceRollOutHeader->setFont(headerFont);
    paintChosen(replaceRollOutHeader, true, Qt::black);
    connect(replaceRollOutHeader, &QPushButton::clicked, this, [this] {
        if (m_replaceOn)
            replaceRollOutCollapse();
        else
            replaceRollOutExpand();
    });

    // Below the header, hidden while the roll-out is closed; tops are the roll-out's less the
    // header's height.
    m_rollOutContent = new QWidget(replaceRollOut);
    m_rollOutContent->setGeometry(0, rollOutClosedHeight, 170,
                                  rollOutOpenHeight - rollOutClosedHeight);
    constexpr int top = -rollOutClosedHeight;
    addLabel(m_rollOutContent, QStringLiteral("Replace it with?"), 5, top + 30);
    replaceWithEdit = addHistoryField(m_rollOutContent, QStringLiteral("edReplaceWith"),
                                      QStringLiteral("Text that will replace found text-parts "
                                                     "(with or without custom or predefined "
                                                     "variables)"),
                                      5, top + 50, 141);
    replaceWithEditorButton =
        addEditorButton(m_rollOutContent, QStringLiteral("EdReplaceWithExp"), replaceWithEdit);
    paramsBox = addTickBox(
        m_rollOutContent, QStringLiteral("chParamsSR"), QStringLiteral("Use parameter variables"),
        QStringLiteral("Use parameters generated at runtime (ID3 tags and such)"), 5, top + 73);
    variablesBox = addTickBox(
        m_rollOutContent, QStringLiteral("chVariables"), QStringLiteral("Use custom variables"),
        QStringLiteral("Save text marked with wildcards under some name, for latter use"), 5,
        top + 90);
    variablesBox->setEnabled(false);
    counterFields = new CounterFields(m_rollOutContent);
    counterFields->setGeometry(0, top + 109, 170, CounterFields::fieldsHeight);
    // The counter counts only in parameters.
    counterFields->setEnabled(false);
    connect(paramsBox, &QCheckBox::toggled, counterFields, &QWidget::setEnabled);
    // Number fields as the panels' others: coloured with the focus, which the window hears of.
    for (QSpinBox* field :
         {counterFields->startEdit, counterFields->stepEdit, counterFields->widthEdit})
        watchFocus(field);

    selectionOnlyBox =
        addTickBox(this, QStringLiteral("chSelOnlySR"), QStringLiteral("Selection only"),
                   QStringLiteral("Do the operation only on selection"), 10, 297);
    startButton = addLargeButton(QStringLiteral("btStartSR"), QStringLiteral("Replace"),
                                 QStringLiteral("Start search or replace process"), 320);
    connect(startButton, &QPushButton::clicked, this, &SearchReplacePanel::onStartSearchReplace);
}

void SearchReplacePanel::moveBelowRollOut(int dy) {
    for (QWidget* below :
         {static_cast<QWidget*>(selectionOnlyBox), static_cast<QWidget*>(startButton)})
        below->move(below->x(), below->y() + dy);
}

void SearchReplacePanel::replaceRollOutCollapse() {
    if (!m_replaceOn)
        return;
    m_replaceOn = false;
    startButton->setText(QStringLiteral("Search"));
    replaceRollOut->resize(replaceRollOut->width(), rollOutClosedHeight);
    m_rollOutContent->hide();
    moveBelowRollOut(rollOutClosedHeight - rollOutOpenHeight);
    replaceRollOutHeader->setText(QStringLiteral("Replace is OFF"));
    paintChosen(replaceRollOutHeader, false, Qt::black);
}

void SearchReplacePanel::replaceRollOutExpand() {
    if (m_replaceOn)
        return;
    m_replaceOn = true;
    startButton->setText(QStringLiteral("Replace"));
    replaceRollOut->resize(replaceRollOut->width(), rollOutOpenHeight);
    m_rollOutContent->show();
    moveBelowRollOut(rollOutOpenHeight - rollOutClosedHeight);
    replaceRollOutHeader->setText(QStringLiteral("Replace is ON"));
    paintChosen(replaceRollOutHeader, true, Qt::black);
}

void SearchReplacePanel::onWildcardsToggled() {
    // Only enabled or not: the box keeps its tick, which still reaches useVars.
    variablesBox->setEnabled(wildcardsBox->isChecked());
}

bool SearchReplacePanel::wildcardsAllowed(const QWidget* field) const {
    return (field == searchWhatEdit || field == replaceWithEdit) && wildcardsBox->isChecked();
}

bool SearchReplacePanel::parametersAllowed(const QWidget* field) const {
    return field == replaceWithEdit && paramsBox->isChecked();
}

void SearchReplacePanel::applyOptions(const Options& options) {
    matchCaseBox->setChecked(options.matchCase);
    wholeWordsBox->setChecked(options.wholeWords);
    paramsBox->setChecked(options.searchReplaceParams);
    variablesBox->setChecked(options.variables);
    wildcardsBox->setChecked(options.wildcards);
    selectionOnlyBox->setChecked(options.searchReplaceSelectionOnly);
    counterFields->setSettings(options.counter);
}

void SearchReplacePanel::storeOptions(Options& options) const {
    options.matchCase = matchCaseBox->isChecked();
    options.wholeWords = wholeWordsBox->isChecked();
    options.searchReplaceParams = paramsBox->isChecked();
    options.variables = variablesBox->isChecked();
    options.wildcards = wildcardsBox->isChecked();
    options.searchReplaceSelectionOnly = selectionOnlyBox->isChecked();
    options.counter = counterFields->settings();
}

engine::CounterSettings SearchReplacePanel::counterSettings() const {
    return counterFields->settings();
}

session::SearchArgs SearchReplacePanel::searchArgs() const {
    session::SearchArgs args;
    args.findWhat = toText(searchWhatEdit->currentText());
    args.matchCase = matchCaseBox->isChecked();
    args.wholeWords = wholeWordsBox->isChecked();
    args.useWildcards = wildcardsBox->isChecked();
    if (m_replaceOn) {
        session::ReplaceArgs replace;
        replace.replaceWith = toText(replaceWithEdit->currentText());
        replace.useParams = paramsBox->isChecked();
        replace.useVars = variablesBox->isChecked(); // also while the box is disabled
        args.replace = replace;
    }
    args.selectionOnly = selectionOnlyBox->isChecked();
    return args;
}

void SearchReplacePanel::onStartSearchReplace() {
    if (!startAllowed())
        return;
    // Read before the history step: the texts are used as typed.
    const session::SearchArgs args = searchArgs();
    addToHistory(searchWhatEdit);
    if (m_replaceOn)
        addToHistory(replaceWithEdit);
    emit startSearch(args);
}

} // namespace morwick::ui

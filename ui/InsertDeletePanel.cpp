#include "ui/InsertDeletePanel.h"

#include "ui/InputHistory.h"
#include "ui/QtText.h"
#include "ui/Settings.h"
#include "ui/WindowStyle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>

namespace morwick::ui {

namespace {

constexpr QRgb OtherToggleText = style::Accent;

QFont narrowBold(int points) {
    QFont font(QStringLiteral("Arial Narrow"), points, QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// Characters (code points) in the first units UTF-16 units of text.
int codePointsIn(const QString& text, int units) {
    return static_cast<int>(toText(text.left(units)).size());
}

} // namespace

std::pair<int, int> bordersOfSelection(int length, int selStart, int selEnd, bool fromEnd1,
                                       bool fromEnd2) {
    return {fromEnd1 ? length - selStart : selStart, fromEnd2 ? length - selEnd : selEnd};
}

InsertDeletePanel::InsertDeletePanel(QWidget* parent)
    : CaptionPanel(QStringLiteral("cpID"), QStringLiteral("Insert & delete"), parent) {
    insertButton = new QPushButton(QStringLiteral("Insert"), this);
    insertButton->setObjectName(QStringLiteral("btIDInsert"));
    insertButton->setToolTip(QStringLiteral("Insert text in to the tag at some position"));
    insertButton->setGeometry(10, 35, 75, 20);
    deleteButton = new QPushButton(QStringLiteral("Delete"), this);
    deleteButton->setObjectName(QStringLiteral("btIDDelete"));
    deleteButton->setToolTip(QStringLiteral("Delete part of the text"));
    deleteButton->setGeometry(95, 35, 75, 20);
    auto* pair = new QButtonGroup(this);
    for (QPushButton* toggle : {insertButton, deleteButton}) {
        toggle->setCheckable(true);
        toggle->setFont(narrowBold(11));
        pair->addButton(toggle);
        connect(toggle, &QPushButton::clicked, this,
                [this, toggle] { onInsertOrDeleteChosen(toggle); });
    }
    pair->setExclusive(true);

    border1Label = addLabel(this, QStringLiteral("Position to insert text to:"), 10, 65);
    border1Edit =
        addNumberField(QStringLiteral("edBorder1"), QStringLiteral("Value in characters"), 5, 85);
    border1Box = addTickBox(this, QStringLiteral("chBorder1"), QStringLiteral("From the end"),
                            QStringLiteral("Count from the end of the string"), 90, 86);
    border2Label = addLabel(this, QStringLiteral("Text for insertion:"), 10, 115);
    textToInsertEdit = addHistoryField(this, QStringLiteral("edTextToInsert"),
                                       QStringLiteral("Text to insert in tag"), 5, 135, 151);
    textToInsertEditorButton =
        addEditorButton(this, QStringLiteral("edTextToInsertExp"), textToInsertEdit);
    border2Edit =
        addNumberField(QStringLiteral("edBorder2"), QStringLiteral("Value in characters"), 5, 135);
    border2Box = addTickBox(this, QStringLiteral("chBorder2"), QStringLiteral("From the end"),
                            QStringLiteral("Count from the end of the string"), 90, 136);
    paramsBox = addTickBox(
        this, QStringLiteral("chParamsID"), QStringLiteral("Use parameter variables"),
        QStringLiteral("Use parameters generated at runtime (ID3 tags and such)"), 10, 161);

    getBordersButton = new QPushButton(QStringLiteral("Get borders"), this);
    getBordersButton->setObjectName(QStringLiteral("btGetBorders"));
    getBordersButton->setToolTip(
        QStringLiteral("Read borders from the text you selected in file name editor"));
    getBordersButton->setGeometry(30, 190, 120, 23);
    getBordersButton->setFont(narrowBold(10));
    // The name editor keeps the focus, which the click handler asks for.
    getBordersButton->setFocusPolicy(Qt::NoFocus);
    connect(getBordersButton, &QPushButton::clicked, this, &InsertDeletePanel::onGetBorders);
    getBordersHelpLabel = new QLabel(QStringLiteral("Click on the button above to read border "
                                                    "settings from your current selection in name "
                                                    "editor"),
                                     this);
    getBordersHelpLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    getBordersHelpLabel->setWordWrap(true);
    // 40 high, or up to the tick box below when a wider substitute font needs a fourth line.
    getBordersHelpLabel->setGeometry(5, 218, 170,
                                     std::clamp(getBordersHelpLabel->heightForWidth(170), 40, 54));

    selectionOnlyBox =
        addTickBox(this, QStringLiteral("chSelOnlyID"), QStringLiteral("Selection only"),
                   QStringLiteral("Do the operation only on selection"), 10, 273);
    startButton = addLargeButton(QStringLiteral("btStartID"), QStringLiteral("Insert"),
                                 QStringLiteral("Start insert or delete process"), 296);
    connect(startButton, &QPushButton::clicked, this, &InsertDeletePanel::onStartInsertDelete);

    insertButton->setChecked(true);
    showMode();
}

void InsertDeletePanel::showMode() {
    paintChosen(insertButton, m_insertMode, OtherToggleText);
    paintChosen(deleteButton, !m_insertMode, OtherToggleText);
    textToInsertEdit->setVisible(m_insertMode);
    textToInsertEditorButton->setVisible(m_insertMode);
    border2Edit->setVisible(!m_insertMode);
    border2Box->setVisible(!m_insertMode);
    paramsBox->setEnabled(m_insertMode);
    startButton->setText(m_insertMode ? QStringLiteral("Insert") : QStringLiteral("Delete"));
}

void InsertDeletePanel::onInsertOrDeleteChosen(QPushButton* sender) {
    m_insertMode = sender == insertButton;
    sender->setChecked(true);
    // The texts with a colon stand only until the first press.
    if (m_insertMode) {
        border1Label->setText(QStringLiteral("Position to insert text on to"));
        border2Label->setText(QStringLiteral("Text for insertion"));
    } else {
        border1Label->setText(QStringLiteral("First border for deletion"));
        border2Label->setText(QStringLiteral("Second border for deletion"));
    }
    showMode();
}

bool InsertDeletePanel::parametersAllowed(const QWidget* field) const {
    return field == textToInsertEdit && paramsBox->isChecked();
}

void InsertDeletePanel::applyOptions(const Options& options) {
    selectionOnlyBox->setChecked(options.insertDeleteSelectionOnly);
    border1Box->setChecked(options.border1);
    border2Box->setChecked(options.border2);
    paramsBox->setChecked(options.insertDeleteParams);
}

void InsertDeletePanel::storeOptions(Options& options) const {
    options.insertDeleteSelectionOnly = selectionOnlyBox->isChecked();
    options.border1 = border1Box->isChecked();
    options.border2 = border2Box->isChecked();
    options.insertDeleteParams = paramsBox->isChecked();
}

void InsertDeletePanel::onGetBorders() {
    if (m_nameEditor == nullptr || !m_nameEditor->hasFocus() || m_nameEditor->text().isEmpty())
        return;
    const QString text = m_nameEditor->text();
    int startUnits = m_nameEditor->cursorPosition();
    int endUnits = startUnits;
    if (m_nameEditor->hasSelectedText()) {
        startUnits = m_nameEditor->selectionStart();
        endUnits = m_nameEditor->selectionEnd();
    }
    const auto [border1, border2] = bordersOfSelection(
        codePointsIn(text, static_cast<int>(text.size())), codePointsIn(text, startUnits),
        codePointsIn(text, endUnits), border1Box->isChecked(), border2Box->isChecked());
    // Beyond 100 the fields hold 100.
    border1Edit->setValue(border1);
    border2Edit->setValue(border2);
}

void InsertDeletePanel::onStartInsertDelete() {
    if (!startAllowed())
        return;
    // A value still being typed counts.
    border1Edit->interpretText();
    border2Edit->interpretText();
    // The history step comes first: a text equal to a stored entry but for letter case is
    // inserted with the stored entry's letters.
    if (m_insertMode)
        addToHistory(textToInsertEdit);
    emit startInsertDeleteCase(insertDeleteArgs());
}

operations::InsertDeleteCaseArgs InsertDeletePanel::insertDeleteArgs() const {
    const operations::Border first{border1Edit->value(), border1Box->isChecked()};
    const operations::Border second{border2Edit->value(), border2Box->isChecked()};
    operations::InsertDeleteCaseArgs args;
    args.selectionOnly = selectionOnlyBox->isChecked();
    if (m_insertMode) {
        args.useParams = paramsBox->isChecked();
        args.mode = operations::InsertDeleteCaseMode::Insert;
        args.insertText = toText(textAfterHistoryStep(textToInsertEdit));
        args.border1 = first;
        args.border2 = first;
    } else {
        args.useParams = false;
        args.mode = operations::InsertDeleteCaseMode::Delete;
        args.border1 = first;
        args.border2 = second;
    }
    return args;
}

} // namespace morwick::ui

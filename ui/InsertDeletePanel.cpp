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

namespace {

constexpr QRgb OtherToggleText = WindowStyle::Accent;

QFont NarrowBold(int points) {
    QFont font(QStringLiteral("Arial Narrow"), points, QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// Characters (code points) in the first units UTF-16 units of text.
int CodePointsIn(const QString& text, int units) {
    return static_cast<int>(ToText(text.left(units)).size());
}

} // namespace

std::pair<int, int> BordersOfSelection(int length, int selStart, int selEnd, bool fromEnd1,
                                       bool fromEnd2) {
    return {fromEnd1 ? length - selStart : selStart, fromEnd2 ? length - selEnd : selEnd};
}

TInsertDeletePanel::TInsertDeletePanel(QWidget* parent)
    : TCaptionPanel(QStringLiteral("cpID"), QStringLiteral("Insert & delete"), parent) {
    btIDInsert = new QPushButton(QStringLiteral("Insert"), this);
    btIDInsert->setObjectName(QStringLiteral("btIDInsert"));
    btIDInsert->setToolTip(QStringLiteral("Insert text in to the tag at some position"));
    btIDInsert->setGeometry(10, 35, 75, 20);
    btIDDelete = new QPushButton(QStringLiteral("Delete"), this);
    btIDDelete->setObjectName(QStringLiteral("btIDDelete"));
    btIDDelete->setToolTip(QStringLiteral("Delete part of the text"));
    btIDDelete->setGeometry(95, 35, 75, 20);
    auto* pair = new QButtonGroup(this);
    for (QPushButton* toggle : {btIDInsert, btIDDelete}) {
        toggle->setCheckable(true);
        toggle->setFont(NarrowBold(11));
        pair->addButton(toggle);
        connect(toggle, &QPushButton::clicked, this, [this, toggle] { btIDClick(toggle); });
    }
    pair->setExclusive(true);

    lbBorder1 = AddLabel(this, QStringLiteral("Position to insert text to:"), 10, 65);
    edBorder1 =
        AddNumberField(QStringLiteral("edBorder1"), QStringLiteral("Value in characters"), 5, 85);
    chBorder1 = AddTickBox(this, QStringLiteral("chBorder1"), QStringLiteral("From the end"),
                           QStringLiteral("Count from the end of the string"), 90, 86);
    lbBorder2 = AddLabel(this, QStringLiteral("Text for insertion:"), 10, 115);
    edTextToInsert = AddHistoryField(this, QStringLiteral("edTextToInsert"),
                                     QStringLiteral("Text to insert in tag"), 5, 135, 151);
    edTextToInsertExp = AddEditorButton(this, QStringLiteral("edTextToInsertExp"), edTextToInsert);
    edBorder2 =
        AddNumberField(QStringLiteral("edBorder2"), QStringLiteral("Value in characters"), 5, 135);
    chBorder2 = AddTickBox(this, QStringLiteral("chBorder2"), QStringLiteral("From the end"),
                           QStringLiteral("Count from the end of the string"), 90, 136);
    chParamsID = AddTickBox(
        this, QStringLiteral("chParamsID"), QStringLiteral("Use parameter variables"),
        QStringLiteral("Use parameters generated at runtime (ID3 tags and such)"), 10, 161);

    btGetBorders = new QPushButton(QStringLiteral("Get borders"), this);
    btGetBorders->setObjectName(QStringLiteral("btGetBorders"));
    btGetBorders->setToolTip(
        QStringLiteral("Read borders from the text you selected in file name editor"));
    btGetBorders->setGeometry(30, 190, 120, 23);
    btGetBorders->setFont(NarrowBold(10));
    // The name editor keeps the focus, which the click handler asks for.
    btGetBorders->setFocusPolicy(Qt::NoFocus);
    connect(btGetBorders, &QPushButton::clicked, this, &TInsertDeletePanel::btGetBordersClick);
    lbGetBordersHelp = new QLabel(QStringLiteral("Click on the button above to read border "
                                                 "settings from your current selection in name "
                                                 "editor"),
                                  this);
    lbGetBordersHelp->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbGetBordersHelp->setWordWrap(true);
    // 40 high, or up to the tick box below when a wider substitute font needs a fourth line.
    lbGetBordersHelp->setGeometry(5, 218, 170,
                                  std::clamp(lbGetBordersHelp->heightForWidth(170), 40, 54));

    chSelOnlyID = AddTickBox(this, QStringLiteral("chSelOnlyID"), QStringLiteral("Selection only"),
                             QStringLiteral("Do the operation only on selection"), 10, 273);
    btStartID = AddLargeButton(QStringLiteral("btStartID"), QStringLiteral("Insert"),
                               QStringLiteral("Start insert or delete process"), 296);
    connect(btStartID, &QPushButton::clicked, this, &TInsertDeletePanel::btStartIDClick);

    btIDInsert->setChecked(true);
    ShowMode();
}

void TInsertDeletePanel::ShowMode() {
    PaintChosen(btIDInsert, insertMode_, OtherToggleText);
    PaintChosen(btIDDelete, !insertMode_, OtherToggleText);
    edTextToInsert->setVisible(insertMode_);
    edTextToInsertExp->setVisible(insertMode_);
    edBorder2->setVisible(!insertMode_);
    chBorder2->setVisible(!insertMode_);
    chParamsID->setEnabled(insertMode_);
    btStartID->setText(insertMode_ ? QStringLiteral("Insert") : QStringLiteral("Delete"));
}

void TInsertDeletePanel::btIDClick(QPushButton* sender) {
    insertMode_ = sender == btIDInsert;
    sender->setChecked(true);
    // The texts with a colon stand only until the first press.
    if (insertMode_) {
        lbBorder1->setText(QStringLiteral("Position to insert text on to"));
        lbBorder2->setText(QStringLiteral("Text for insertion"));
    } else {
        lbBorder1->setText(QStringLiteral("First border for deletion"));
        lbBorder2->setText(QStringLiteral("Second border for deletion"));
    }
    ShowMode();
}

bool TInsertDeletePanel::ParametersAllowed(const QWidget* field) const {
    return field == edTextToInsert && chParamsID->isChecked();
}

void TInsertDeletePanel::ApplyOptions(const TOptions& options) {
    chSelOnlyID->setChecked(options.SelOnlyID);
    chBorder1->setChecked(options.Border1);
    chBorder2->setChecked(options.Border2);
    chParamsID->setChecked(options.ParamsID);
}

void TInsertDeletePanel::StoreOptions(TOptions& options) const {
    options.SelOnlyID = chSelOnlyID->isChecked();
    options.Border1 = chBorder1->isChecked();
    options.Border2 = chBorder2->isChecked();
    options.ParamsID = chParamsID->isChecked();
}

void TInsertDeletePanel::btGetBordersClick() {
    if (nameEditor_ == nullptr || !nameEditor_->hasFocus() || nameEditor_->text().isEmpty())
        return;
    const QString text = nameEditor_->text();
    int startUnits = nameEditor_->cursorPosition();
    int endUnits = startUnits;
    if (nameEditor_->hasSelectedText()) {
        startUnits = nameEditor_->selectionStart();
        endUnits = nameEditor_->selectionEnd();
    }
    const auto [border1, border2] = BordersOfSelection(
        CodePointsIn(text, static_cast<int>(text.size())), CodePointsIn(text, startUnits),
        CodePointsIn(text, endUnits), chBorder1->isChecked(), chBorder2->isChecked());
    // Beyond 100 the fields hold 100.
    edBorder1->setValue(border1);
    edBorder2->setValue(border2);
}

void TInsertDeletePanel::btStartIDClick() {
    if (!StartAllowed())
        return;
    // A value still being typed counts.
    edBorder1->interpretText();
    edBorder2->interpretText();
    const TBorder first{edBorder1->value(), chBorder1->isChecked()};
    const TBorder second{edBorder2->value(), chBorder2->isChecked()};
    TIdcArguments args;
    args.SelectionOnly = chSelOnlyID->isChecked();
    if (insertMode_) {
        // The history step comes first: a text equal to a stored entry but for letter case is
        // inserted with the stored entry's letters.
        AddToHistory(edTextToInsert);
        args.UseParams = chParamsID->isChecked();
        args.Mode = TIdcMode::Insert;
        args.InsertText = ToText(edTextToInsert->currentText());
        args.Border1 = first;
        args.Border2 = first;
    } else {
        args.UseParams = false;
        args.Mode = TIdcMode::Delete;
        args.Border1 = first;
        args.Border2 = second;
    }
    emit startIDC(args);
}

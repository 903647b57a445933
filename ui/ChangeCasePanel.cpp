#include "ui/ChangeCasePanel.h"

#include "text/ChangeCase.h"
#include "ui/QtText.h"
#include "ui/Settings.h"
#include "ui/WindowStyle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

TChangeCasePanel::TChangeCasePanel(QWidget* parent)
    : TCaptionPanel(QStringLiteral("cpCase"), QStringLiteral("Change case"), parent),
      example_(U"(click on some file name to see example)") {
    AddLabel(this, QStringLiteral("Choose the case to change tag to:"), 10, 30);

    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    const auto& modes = CaseModes();
    for (int mode = 0; mode < 8; ++mode) {
        auto* button =
            new QRadioButton(ToQString(modes[static_cast<std::size_t>(mode)].Caption), this);
        button->setObjectName(QStringLiteral("rbCase%1").arg(mode + 1));
        button->setToolTip(ToQString(modes[static_cast<std::size_t>(mode)].Hint));
        // The caption at the left of the button.
        button->setLayoutDirection(Qt::RightToLeft);
        button->setGeometry(10, 50 + 17 * mode, 160, 17);
        button->installEventFilter(this);
        group_->addButton(button, mode);
        rbCase[static_cast<std::size_t>(mode)] = button;
        connect(button, &QRadioButton::toggled, this, [this, mode](bool checked) {
            if (checked)
                rbCaseCheck(mode);
        });
    }

    AddLabel(this, QStringLiteral("Example of selected case:"), 10, 194);
    stCaseExample = new QLabel(ToQString(example_), this);
    stCaseExample->setObjectName(QStringLiteral("stCaseExample"));
    stCaseExample->setToolTip(
        QStringLiteral("This is how the change will look like after applied"));
    stCaseExample->setGeometry(5, 214, 170, 28);
    stCaseExample->setWordWrap(true);
    stCaseExample->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont exampleFont(QStringLiteral("Lucida Console"), 8);
    exampleFont.setStyleHint(QFont::TypeWriter);
    stCaseExample->setFont(exampleFont);
    QPalette examplePalette = stCaseExample->palette();
    examplePalette.setColor(QPalette::WindowText, QColor(WindowStyle::Accent));
    stCaseExample->setPalette(examplePalette);

    chSelOnlyCase =
        AddTickBox(this, QStringLiteral("chSelOnlyCase"), QStringLiteral("Selection only"),
                   QStringLiteral("Do the operation only on selection"), 10, 257);
    btStartCase =
        AddLargeButton(QStringLiteral("btStartCase"), QStringLiteral("Change case"),
                       QStringLiteral("Change text case of the selection or whole list"), 280);
    connect(btStartCase, &QPushButton::clicked, this, &TChangeCasePanel::btStartCaseClick);
}

int TChangeCasePanel::SelectedCaseMode() const {
    const int mode = group_->checkedId();
    return mode < 0 ? 0 : mode;
}

void TChangeCasePanel::ConvertExample(int mode) {
    example_ = ChangeCase(example_, mode, &CaseSmallWords());
    stCaseExample->setText(ToQString(example_));
}

void TChangeCasePanel::UpdateCaseExample(TTextView nameEditorText) {
    if (!nameEditorText.empty())
        example_ = TText(nameEditorText);
    if (group_->checkedId() >= 0)
        ConvertExample(group_->checkedId());
    else
        stCaseExample->setText(ToQString(example_));
}

void TChangeCasePanel::rbCaseCheck(int mode) {
    if (pressed_ == rbCase[static_cast<std::size_t>(mode)])
        return;
    ConvertExample(mode);
}

void TChangeCasePanel::rbCaseMouseDown(int mode) {
    ConvertExample(mode);
}

bool TChangeCasePanel::eventFilter(QObject* watched, QEvent* event) {
    for (int mode = 0; mode < 8; ++mode) {
        QRadioButton* button = rbCase[static_cast<std::size_t>(mode)];
        if (watched != button)
            continue;
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            rbCaseMouseDown(mode);
            pressed_ = button;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The click, and the selection it makes, run within this release.
            QTimer::singleShot(0, this, [this] { pressed_ = nullptr; });
        }
    }
    return TCaptionPanel::eventFilter(watched, event);
}

void TChangeCasePanel::ApplyOptions(const TOptions& options) {
    chSelOnlyCase->setChecked(options.SelOnlyCase);
    if (options.CaseButton >= 1 && options.CaseButton <= 8)
        rbCase[static_cast<std::size_t>(options.CaseButton - 1)]->setChecked(true);
}

void TChangeCasePanel::StoreOptions(TOptions& options) const {
    options.SelOnlyCase = chSelOnlyCase->isChecked();
    options.CaseButton = group_->checkedId() + 1; // 0 with none selected
}

void TChangeCasePanel::btStartCaseClick() {
    if (!StartAllowed())
        return;
    TIdcArguments args;
    args.Mode = TIdcMode::ChangeCase;
    args.CaseMode = SelectedCaseMode();
    args.SmallWords = &CaseSmallWords();
    args.SelectionOnly = chSelOnlyCase->isChecked();
    emit startIDC(args);
}

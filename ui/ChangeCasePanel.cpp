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

namespace morwick::ui {

ChangeCasePanel::ChangeCasePanel(QWidget* parent)
    : CaptionPanel(QStringLiteral("cpCase"), QStringLiteral("Change case"), parent),
      m_example(U"(click on some file name to see example)") {
    addLabel(this, QStringLiteral("Choose the case to change tag to:"), 10, 30);

    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    const auto& modes = text::caseModes();
    for (int mode = 0; mode < 8; ++mode) {
        auto* button =
            new QRadioButton(toQString(modes[static_cast<std::size_t>(mode)].caption), this);
        button->setObjectName(QStringLiteral("rbCase%1").arg(mode + 1));
        button->setToolTip(toQString(modes[static_cast<std::size_t>(mode)].hint));
        // The caption at the left of the button.
        button->setLayoutDirection(Qt::RightToLeft);
        button->setGeometry(10, 50 + 17 * mode, 160, 17);
        button->installEventFilter(this);
        m_group->addButton(button, mode);
        rbCase[static_cast<std::size_t>(mode)] = button;
        connect(button, &QRadioButton::toggled, this, [this, mode](bool checked) {
            if (checked)
                rbCaseCheck(mode);
        });
    }

    addLabel(this, QStringLiteral("Example of selected case:"), 10, 194);
    caseExampleLabel = new QLabel(toQString(m_example), this);
    caseExampleLabel->setObjectName(QStringLiteral("stCaseExample"));
    caseExampleLabel->setToolTip(
        QStringLiteral("This is how the change will look like after applied"));
    caseExampleLabel->setGeometry(5, 214, 170, 28);
    caseExampleLabel->setWordWrap(true);
    caseExampleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont exampleFont(QStringLiteral("Lucida Console"), 8);
    exampleFont.setStyleHint(QFont::TypeWriter);
    caseExampleLabel->setFont(exampleFont);
    QPalette examplePalette = caseExampleLabel->palette();
    examplePalette.setColor(QPalette::WindowText, QColor(style::Accent));
    caseExampleLabel->setPalette(examplePalette);

    unicodeLettersBox = addTickBox(
        this, QStringLiteral("chUnicodeCase"), QStringLiteral("Unicode letters"),
        QStringLiteral("Change the case of every letter (\u00E9 to \u00C9), not only of A to Z"),
        10, 247);
    // The example shows the selected case by the tick's rule at once.
    connect(unicodeLettersBox, &QCheckBox::toggled, this, [this] {
        if (m_group->checkedId() >= 0)
            convertExample(m_group->checkedId());
    });
    selectionOnlyBox =
        addTickBox(this, QStringLiteral("chSelOnlyCase"), QStringLiteral("Selection only"),
                   QStringLiteral("Do the operation only on selection"), 10, 267);
    startButton =
        addLargeButton(QStringLiteral("btStartCase"), QStringLiteral("Change case"),
                       QStringLiteral("Change text case of the selection or whole list"), 290);
    connect(startButton, &QPushButton::clicked, this, &ChangeCasePanel::onStartCase);
}

text::CaseLetters ChangeCasePanel::caseLetters() const {
    return unicodeLettersBox->isChecked() ? text::CaseLetters::Unicode : text::CaseLetters::Ascii;
}

int ChangeCasePanel::selectedCaseMode() const {
    const int mode = m_group->checkedId();
    return mode < 0 ? 0 : mode;
}

void ChangeCasePanel::convertExample(int mode) {
    m_example =
        text::changeCase(m_example, mode, &text::caseSmallWords(), text::CaseCoin(), caseLetters());
    caseExampleLabel->setText(toQString(m_example));
}

void ChangeCasePanel::updateCaseExample(TextView nameEditorText) {
    if (!nameEditorText.empty())
        m_example = Text(nameEditorText);
    if (m_group->checkedId() >= 0)
        convertExample(m_group->checkedId());
    else
        caseExampleLabel->setText(toQString(m_example));
}

void ChangeCasePanel::rbCaseCheck(int mode) {
    if (m_pressed == rbCase[static_cast<std::size_t>(mode)])
        return;
    convertExample(mode);
}

void ChangeCasePanel::rbCaseMouseDown(int mode) {
    convertExample(mode);
}

bool ChangeCasePanel::eventFilter(QObject* watched, QEvent* event) {
    for (int mode = 0; mode < 8; ++mode) {
        QRadioButton* button = rbCase[static_cast<std::size_t>(mode)];
        if (watched != button)
            continue;
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            rbCaseMouseDown(mode);
            m_pressed = button;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The click, and the selection it makes, run within this release.
            QTimer::singleShot(0, this, [this] { m_pressed = nullptr; });
        }
    }
    return CaptionPanel::eventFilter(watched, event);
}

void ChangeCasePanel::applyOptions(const Options& options) {
    selectionOnlyBox->setChecked(options.selOnlyCase);
    unicodeLettersBox->setChecked(options.unicodeCase);
    if (options.caseButton >= 1 && options.caseButton <= 8)
        rbCase[static_cast<std::size_t>(options.caseButton - 1)]->setChecked(true);
}

void ChangeCasePanel::storeOptions(Options& options) const {
    options.selOnlyCase = selectionOnlyBox->isChecked();
    options.unicodeCase = unicodeLettersBox->isChecked();
    options.caseButton = m_group->checkedId() + 1; // 0 with none selected
}

operations::InsertDeleteCaseArgs ChangeCasePanel::caseArgs() const {
    operations::InsertDeleteCaseArgs args;
    args.mode = operations::InsertDeleteCaseMode::ChangeCase;
    args.caseMode = selectedCaseMode();
    args.smallWords = &text::caseSmallWords();
    args.selectionOnly = selectionOnlyBox->isChecked();
    args.caseLetters = caseLetters();
    return args;
}

void ChangeCasePanel::onStartCase() {
    if (!startAllowed())
        return;
    emit startInsertDeleteCase(caseArgs());
}

} // namespace morwick::ui

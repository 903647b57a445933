#include "ui/CounterFields.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <algorithm>

namespace morwick::ui {

namespace {

// The widest a field holds: nine digits and a sign.
constexpr int FieldLimit = 999999999;
constexpr int RowWidth = 170;

QSpinBox* addNumber(QWidget* parent, const QString& name, const QString& hint, int low, int high) {
    auto* field = new QSpinBox(parent);
    field->setObjectName(name);
    field->setToolTip(hint);
    field->setRange(low, high);
    // Typed values beyond the range become the nearer bound.
    field->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // Room for the digits: the value is typed, the wheel and the arrow keys step it.
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return field;
}

} // namespace

CounterFields::CounterFields(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CounterFields"));
    label = new QLabel(QStringLiteral("~counter"), this);
    label->setObjectName(QStringLiteral("lbCounter"));
    label->setToolTip(QStringLiteral("Start, step and width of the ~counter parameter"));
    startEdit =
        addNumber(this, QStringLiteral("edCounterStart"),
                  QStringLiteral("Number of the first entry changed"), -FieldLimit, FieldLimit);
    stepEdit =
        addNumber(this, QStringLiteral("edCounterStep"),
                  QStringLiteral("Added for each next entry changed"), -FieldLimit, FieldLimit);
    widthEdit = addNumber(this, QStringLiteral("edCounterWidth"),
                          QStringLiteral("Digits at least, with zeros in front"), 1,
                          engine::MaxCounterWidth);
    // The caption as wide as the font makes it, the three fields sharing the rest of the row.
    const int labelWidth = label->sizeHint().width();
    label->setGeometry(5, 1, labelWidth, 17);
    const int left = 5 + labelWidth + 3;
    const int fieldWidth = (RowWidth - left - 2 * 2) / 3;
    for (int i = 0; QSpinBox * field : {startEdit, stepEdit, widthEdit})
        field->setGeometry(left + i++ * (fieldWidth + 2), 0, fieldWidth, 19);
    perFolderBox = new QCheckBox(QStringLiteral("Restart in each folder"), this);
    perFolderBox->setObjectName(QStringLiteral("chCounterPerFolder"));
    perFolderBox->setToolTip(QStringLiteral("Count the entries of each folder from the start"));
    perFolderBox->setGeometry(5, 21, RowWidth - 5, 17);
    setSettings({});
}

engine::CounterSettings CounterFields::settings() const {
    return {startEdit->value(), stepEdit->value(), widthEdit->value(), perFolderBox->isChecked()};
}

void CounterFields::setSettings(const engine::CounterSettings& settings) {
    const auto within = [](std::int64_t value) {
        return static_cast<int>(std::clamp<std::int64_t>(value, -FieldLimit, FieldLimit));
    };
    startEdit->setValue(within(settings.start));
    stepEdit->setValue(within(settings.step));
    widthEdit->setValue(settings.width);
    perFolderBox->setChecked(settings.perFolder);
}

} // namespace morwick::ui

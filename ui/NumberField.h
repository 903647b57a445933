#pragma once

// A number field of the panels: digits typed past its range make its top value, as its rule
// says, rather than being refused one by one ("150" in a field up to 100 holds 100, not 15).

#include <QSpinBox>

namespace morwick::ui {

class NumberField : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& input, int& position) const override;
};

} // namespace morwick::ui

#include "ui/NumberField.h"

#include <algorithm>

namespace morwick::ui {

QValidator::State NumberField::validate(QString& input, int& position) const {
    const QString digits = input.trimmed();
    const bool allDigits = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(),
                                                            [](QChar c) { return c.isDigit(); });
    if (allDigits && minimum() >= 0) {
        bool fits = false;
        const int value = digits.toInt(&fits);
        if (!fits || value > maximum()) {
            input = QString::number(maximum());
            position = static_cast<int>(input.size());
            return QValidator::Acceptable;
        }
    }
    return QSpinBox::validate(input, position);
}

} // namespace morwick::ui

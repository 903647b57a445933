#pragma once

// The "~counter" settings in the replace roll-out, below its parameter tick: start, step and
// width (zero padded), and "Restart in each folder". They count only while parameters are used,
// and are enabled with the parameter tick.

#include "engine/ParamCounter.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QSpinBox;

namespace morwick::ui {

class CounterFields : public QWidget {
    Q_OBJECT
public:
    static constexpr int fieldsHeight = 40;

    explicit CounterFields(QWidget* parent = nullptr);

    engine::CounterSettings settings() const;
    // Values outside what the fields hold are brought within them.
    void setSettings(const engine::CounterSettings& settings);

    QLabel* label;
    QSpinBox* startEdit;
    QSpinBox* stepEdit;
    QSpinBox* widthEdit;
    QCheckBox* perFolderBox;
};

} // namespace morwick::ui

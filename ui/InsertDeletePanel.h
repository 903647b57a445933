#pragma once

// The "Insert & delete" panel: the Insert/Delete toggle pair, two borders, the text to insert,
// "Get borders" from the name editor's selection, and the start button.

#include "session/OperationArguments.h"
#include "ui/CaptionPanel.h"

#include <utility>

class QLineEdit;
struct TOptions;

// The borders "Get borders" reads from a text of length characters whose selection starts
// after selStart characters and ends after selEnd: counted from the end when fromEnd is set.
std::pair<int, int> BordersOfSelection(int length, int selStart, int selEnd, bool fromEnd1,
                                       bool fromEnd2);

class TInsertDeletePanel : public TCaptionPanel {
    Q_OBJECT
public:
    explicit TInsertDeletePanel(QWidget* parent = nullptr);

    // The name editor whose selection "Get borders" reads.
    void SetNameEditor(const QLineEdit* editor) { nameEditor_ = editor; }

    bool InsertMode() const { return insertMode_; }

    // edTextToInsert with "Use parameter variables" ticked.
    bool ParametersAllowed(const QWidget* field) const override;

    void ApplyOptions(const TOptions& options);
    void StoreOptions(TOptions& options) const;

    // Both toggle buttons: the pressed one becomes the mode.
    void btIDClick(QPushButton* sender);
    // Nothing unless the name editor has the focus and holds text.
    void btGetBordersClick();
    // When starting is allowed, emits startIDC with insert (mode 0) or delete (mode 1).
    void btStartIDClick();

    QPushButton* btIDInsert;
    QPushButton* btIDDelete;
    QLabel* lbBorder1;
    QSpinBox* edBorder1;
    QCheckBox* chBorder1;
    QLabel* lbBorder2;
    QComboBox* edTextToInsert;
    QToolButton* edTextToInsertExp;
    QSpinBox* edBorder2;
    QCheckBox* chBorder2;
    QCheckBox* chParamsID;
    QPushButton* btGetBorders;
    QLabel* lbGetBordersHelp;
    QCheckBox* chSelOnlyID;
    QPushButton* btStartID;

signals:
    void startIDC(const TIdcArguments& args);

private:
    void ShowMode();

    const QLineEdit* nameEditor_ = nullptr;
    bool insertMode_ = true;
};

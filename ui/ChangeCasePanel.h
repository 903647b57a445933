#pragma once

// The "Change case" panel: eight case buttons, the live example of the selected case and the
// start button.

#include "session/OperationArguments.h"
#include "text/Text.h"
#include "ui/CaptionPanel.h"

#include <array>

class QButtonGroup;
class QRadioButton;
struct TOptions;

class TChangeCasePanel : public TCaptionPanel {
    Q_OBJECT
public:
    explicit TChangeCasePanel(QWidget* parent = nullptr);

    // The case mode of the selected button; 0 when none is selected.
    int SelectedCaseMode() const;

    // Step of the selection refresh: the name editor's text, when there is one, becomes the
    // example, which is then shown in the selected case.
    void UpdateCaseExample(TTextView nameEditorText);
    const TText& CaseExample() const { return example_; }

    // The tick box and, when the options name one, the case button (which converts the
    // example once).
    void ApplyOptions(const TOptions& options);
    void StoreOptions(TOptions& options) const;

    // When starting is allowed, emits startIDC with mode 2 and the selected case.
    void btStartCaseClick();

    std::array<QRadioButton*, 8> rbCase;
    QLabel* stCaseExample;
    QCheckBox* chSelOnlyCase;
    QPushButton* btStartCase;

signals:
    void startIDC(const TIdcArguments& args);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Converts the example's current text with mode and shows it.
    void ConvertExample(int mode);
    void rbCaseCheck(int mode);
    void rbCaseMouseDown(int mode);

    QButtonGroup* group_;
    TText example_;
    // The button whose mouse press converted the example; the selection that this same click
    // makes does not convert it a second time.
    QRadioButton* pressed_ = nullptr;
};

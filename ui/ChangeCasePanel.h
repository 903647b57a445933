#pragma once

// The "Change case" panel: eight case buttons, the live example of the selected case and the
// start button.

#include "session/OperationArguments.h"
#include "text/ChangeCase.h"
#include "text/Text.h"
#include "ui/CaptionPanel.h"

#include <array>

class QButtonGroup;
class QRadioButton;

namespace morwick::ui {

struct Options;

class ChangeCasePanel : public CaptionPanel {
    Q_OBJECT
public:
    explicit ChangeCasePanel(QWidget* parent = nullptr);

    // The case mode of the selected button; 0 when none is selected.
    int selectedCaseMode() const;

    // Step of the selection refresh: the name editor's text, when there is one, becomes the
    // example, which is then shown in the selected case.
    void updateCaseExample(TextView nameEditorText);
    // "Unicode letters": which characters the case modes take for letters.
    text::CaseLetters caseLetters() const;
    const Text& caseExample() const { return m_example; }

    // The tick box and, when the options name one, the case button (which converts the
    // example once).
    void applyOptions(const Options& options);
    void storeOptions(Options& options) const;

    // What the start button would start with now.
    operations::InsertDeleteCaseArgs caseArgs() const;
    // When starting is allowed, emits startInsertDeleteCase with mode 2 and the selected case.
    void onStartCase();

    std::array<QRadioButton*, 8> rbCase;
    QLabel* caseExampleLabel;
    QCheckBox* selectionOnlyBox;
    QCheckBox* unicodeLettersBox;
    QPushButton* startButton;

signals:
    void startInsertDeleteCase(const operations::InsertDeleteCaseArgs& args);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Converts the example's current text with mode and shows it.
    void convertExample(int mode);
    void rbCaseCheck(int mode);
    void rbCaseMouseDown(int mode);

    QButtonGroup* m_group;
    Text m_example;
    // The button whose mouse press converted the example; the selection that this same click
    // makes does not convert it a second time.
    QRadioButton* m_pressed = nullptr;
};

} // namespace morwick::ui

#pragma once

// The "Insert & delete" panel: the Insert/Delete toggle pair, two borders, the text to insert,
// "Get borders" from the name editor's selection, and the start button.

#include "session/OperationArguments.h"
#include "ui/CaptionPanel.h"

#include <utility>

class QLineEdit;

namespace morwick::ui {

struct Options;

// The borders "Get borders" reads from a text of length characters whose selection starts
// after selStart characters and ends after selEnd: counted from the end when fromEnd is set.
std::pair<int, int> bordersOfSelection(int length, int selStart, int selEnd, bool fromEnd1,
                                       bool fromEnd2);

class InsertDeletePanel : public CaptionPanel {
    Q_OBJECT
public:
    explicit InsertDeletePanel(QWidget* parent = nullptr);

    // The name editor whose selection "Get borders" reads.
    void setNameEditor(const QLineEdit* editor) { m_nameEditor = editor; }

    bool insertMode() const { return m_insertMode; }

    // textToInsertEdit with "Use parameter variables" ticked.
    bool parametersAllowed(const QWidget* field) const override;

    void applyOptions(const Options& options);
    void storeOptions(Options& options) const;

    // Both toggle buttons: the pressed one becomes the mode.
    void onInsertOrDeleteChosen(QPushButton* sender);
    // Nothing unless the name editor has the focus and holds text.
    void onGetBorders();
    // What the start button would start with now: the borders as typed so far, the text to
    // insert as the history step will leave it.
    operations::InsertDeleteCaseArgs insertDeleteArgs() const;
    // When starting is allowed, emits startInsertDeleteCase with insert (mode 0) or delete (mode
    // 1).
    void onStartInsertDelete();

    QPushButton* insertButton;
    QPushButton* deleteButton;
    QLabel* border1Label;
    QSpinBox* border1Edit;
    QCheckBox* border1Box;
    QLabel* border2Label;
    QComboBox* textToInsertEdit;
    QToolButton* textToInsertEditorButton;
    QSpinBox* border2Edit;
    QCheckBox* border2Box;
    QCheckBox* paramsBox;
    QPushButton* getBordersButton;
    QLabel* getBordersHelpLabel;
    QCheckBox* selectionOnlyBox;
    QPushButton* startButton;

signals:
    void startInsertDeleteCase(const operations::InsertDeleteCaseArgs& args);

private:
    void showMode();

    const QLineEdit* m_nameEditor = nullptr;
    bool m_insertMode = true;
};

} // namespace morwick::ui

#include "ui/OperationPanels.h"

#include "session/Session.h"
#include "ui/ChangeCasePanel.h"
#include "ui/InsertDeletePanel.h"
#include "ui/MainActions.h"
#include "ui/SearchReplacePanel.h"

#include <QAction>
#include <QLayout>
#include <algorithm>

TOperationPanels::TOperationPanels(TSession& session, const TMainActions& actions,
                                   std::function<TWorkMode()> workMode, QWidget* holder,
                                   const QLineEdit* nameEditor, QObject* parent)
    : QObject(parent), session_(session), workMode_(std::move(workMode)), holder_(holder) {
    cpSR = new TSearchReplacePanel(holder);
    cpID = new TInsertDeletePanel(holder);
    cpCase = new TChangeCasePanel(holder);
    cpID->SetNameEditor(nameEditor);
    for (TCaptionPanel* panel : Panels()) {
        holder->layout()->addWidget(panel);
        panel->hide();
        // With entries and no run; otherwise a start button does nothing.
        panel->SetStartAllowed(
            [this] { return session_.List().Count() > 0 && !session_.IsRunning(); });
        connect(panel, &TCaptionPanel::closeClicked, this, [this] { ShowOperationPanel(nullptr); });
        connect(panel, &TCaptionPanel::fieldFocusChanged, this,
                &TOperationPanels::fieldFocusChanged);
    }
    connect(cpSR, &TSearchReplacePanel::startSearch, this, &TOperationPanels::StartSearch);
    connect(cpID, &TInsertDeletePanel::startIDC, this, &TOperationPanels::StartIDC);
    connect(cpCase, &TChangeCasePanel::startIDC, this, &TOperationPanels::StartIDC);
    connect(actions[acSearchWin], &QAction::triggered, this, [this] { ShowOperationPanel(cpSR); });
    connect(actions[acIDWin], &QAction::triggered, this, [this] { ShowOperationPanel(cpID); });
    connect(actions[acCaseWin], &QAction::triggered, this, [this] { ShowOperationPanel(cpCase); });
}

QList<TCaptionPanel*> TOperationPanels::Panels() const {
    return {cpSR, cpID, cpCase};
}

void TOperationPanels::ShowOperationPanel(TCaptionPanel* panel) {
    // The same command a second time hides its panel.
    if (panel == shown_) {
        panel = nullptr;
    }
    for (TCaptionPanel* each : Panels()) {
        each->setVisible(each == panel);
    }
    holder_->setVisible(panel != nullptr);
    shown_ = panel;
}

bool TOperationPanels::WildcardsAllowed(const QWidget* field) const {
    if (field == nullptr) {
        return false;
    }
    const auto panels = Panels();
    return std::any_of(panels.begin(), panels.end(), [field](const TCaptionPanel* panel) {
        return panel->WildcardsAllowed(field);
    });
}

bool TOperationPanels::ParametersAllowed(const QWidget* field) const {
    if (field == nullptr) {
        return false;
    }
    const auto panels = Panels();
    return std::any_of(panels.begin(), panels.end(), [field](const TCaptionPanel* panel) {
        return panel->ParametersAllowed(field);
    });
}

QList<QComboBox*> TOperationPanels::HistoryFields() const {
    return {cpSR->edSearchWhat, cpSR->edReplaceWith, cpID->edTextToInsert};
}

void TOperationPanels::ApplyOptions(const TOptions& options) {
    cpSR->ApplyOptions(options);
    cpCase->ApplyOptions(options);
    cpID->ApplyOptions(options);
}

void TOperationPanels::StoreOptions(TOptions& options) const {
    cpSR->StoreOptions(options);
    cpCase->StoreOptions(options);
    cpID->StoreOptions(options);
}

void TOperationPanels::UpdateCaseExample(TTextView nameEditorText) {
    cpCase->UpdateCaseExample(nameEditorText);
}

void TOperationPanels::SetFieldEditor(const TFieldEditor& editor) {
    for (TCaptionPanel* panel : Panels()) {
        panel->SetFieldEditor(editor);
    }
}

void TOperationPanels::StartSearch(const TSearchArgs& args) {
    session_.Search(args, workMode_());
}

void TOperationPanels::StartIDC(const TIdcArguments& args) {
    session_.ChangeNames(args, workMode_());
}

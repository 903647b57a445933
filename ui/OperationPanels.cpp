#include "ui/OperationPanels.h"

#include "operations/ThrIDC.h"
#include "operations/ThrSearch.h"
#include "ui/ChangeCasePanel.h"
#include "ui/InsertDeletePanel.h"
#include "ui/MainForm.h"
#include "ui/OperationArgs.h"
#include "ui/SearchReplacePanel.h"

#include <QAction>
#include <QLayout>
#include <algorithm>

namespace {

TIdcArguments WorkerArguments(const TIDCArgs& args) {
    TIdcArguments arguments;
    arguments.Mode = static_cast<TIdcMode>(static_cast<int>(args.Mode));
    arguments.InsertText = args.InsertText;
    arguments.Border1 = args.Border1;
    arguments.Border2 = args.Border2;
    arguments.CaseMode = args.CaseMode;
    arguments.SmallWords = args.SmallWords;
    arguments.SelectionOnly = args.SelectionOnly;
    return arguments;
}

} // namespace

TOperationPanels::TOperationPanels(TMainForm& form, QWidget* holder, const QLineEdit* nameEditor,
                                   QObject* parent)
    : QObject(parent), form_(form), holder_(holder) {
    cpSR = new TSearchReplacePanel(holder);
    cpID = new TInsertDeletePanel(holder);
    cpCase = new TChangeCasePanel(holder);
    cpID->SetNameEditor(nameEditor);
    for (TCaptionPanel* panel : Panels()) {
        holder->layout()->addWidget(panel);
        panel->hide();
        // With entries and no run; otherwise a start button does nothing.
        panel->SetStartAllowed([this] { return form_.List().Count() > 0 && !form_.Running(); });
        connect(panel, &TCaptionPanel::closeClicked, this, [this] { ShowOperationPanel(nullptr); });
        connect(panel, &TCaptionPanel::fieldFocusChanged, this,
                &TOperationPanels::fieldFocusChanged);
    }
    connect(cpSR, &TSearchReplacePanel::startSearch, this, &TOperationPanels::StartSearch);
    connect(cpID, &TInsertDeletePanel::startIDC, this, &TOperationPanels::StartIDC);
    connect(cpCase, &TChangeCasePanel::startIDC, this, &TOperationPanels::StartIDC);
    connect(form_.Action(acSearchWin), &QAction::triggered, this,
            [this] { ShowOperationPanel(cpSR); });
    connect(form_.Action(acIDWin), &QAction::triggered, this, [this] { ShowOperationPanel(cpID); });
    connect(form_.Action(acCaseWin), &QAction::triggered, this,
            [this] { ShowOperationPanel(cpCase); });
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
    if (form_.Running()) {
        return;
    }
    ApplyToEngine(args, form_.Engine());
    form_.StartOperation(std::make_unique<ThrSearch>(form_.List(), form_.Undo(), form_.Engine(),
                                                     form_.WorkMode(), args.SelectionOnly,
                                                     args.Replace.has_value()));
}

void TOperationPanels::StartIDC(const TIDCArgs& args) {
    if (form_.Running()) {
        return;
    }
    ApplyToEngine(args, form_.Engine());
    form_.StartOperation(std::make_unique<ThrIDC>(form_.List(), form_.Undo(), form_.Engine(),
                                                  form_.WorkMode(), WorkerArguments(args)));
}

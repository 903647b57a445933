#include "ui/OperationPanels.h"

#include "session/Session.h"
#include "ui/ChangeCasePanel.h"
#include "ui/InsertDeletePanel.h"
#include "ui/MainActions.h"
#include "ui/SearchReplacePanel.h"

#include <QAction>
#include <QLayout>
#include <QPoint>
#include <QWidget>
#include <algorithm>

namespace morwick::ui {

OperationPanels::OperationPanels(session::Session& session, const MainActions& actions,
                                 std::function<filelist::WorkMode()> workMode, QWidget* holder,
                                 const QLineEdit* nameEditor, QObject* parent)
    : QObject(parent), m_session(session), m_workMode(std::move(workMode)), m_holder(holder) {
    searchReplace = new SearchReplacePanel(holder);
    insertDelete = new InsertDeletePanel(holder);
    changeCase = new ChangeCasePanel(holder);
    insertDelete->setNameEditor(nameEditor);
    for (CaptionPanel* panel : panels()) {
        holder->layout()->addWidget(panel);
        panel->hide();
        // With entries and no run; otherwise a start button does nothing.
        panel->setStartAllowed(
            [this] { return m_session.list().count() > 0 && !m_session.isRunning(); });
        connect(panel, &CaptionPanel::closeClicked, this, [this] { showOperationPanel(nullptr); });
        connect(panel, &CaptionPanel::fieldFocusChanged, this, &OperationPanels::fieldFocusChanged);
    }
    // Each panel at least as high as the lowest control of any of them, its start button too.
    const int height = neededSize().height();
    for (CaptionPanel* panel : panels()) {
        panel->setMinimumHeight(height);
    }
    connect(searchReplace, &SearchReplacePanel::startSearch, this, &OperationPanels::startSearch);
    connect(insertDelete, &InsertDeletePanel::startInsertDeleteCase, this,
            &OperationPanels::startInsertDeleteCase);
    connect(changeCase, &ChangeCasePanel::startInsertDeleteCase, this,
            &OperationPanels::startInsertDeleteCase);
    connect(actions[action::SearchPanel], &QAction::triggered, this,
            [this] { showOperationPanel(searchReplace); });
    connect(actions[action::InsertDeletePanel], &QAction::triggered, this,
            [this] { showOperationPanel(insertDelete); });
    connect(actions[action::CasePanel], &QAction::triggered, this,
            [this] { showOperationPanel(changeCase); });
}

QList<CaptionPanel*> OperationPanels::panels() const {
    return {searchReplace, insertDelete, changeCase};
}

void OperationPanels::showOperationPanel(CaptionPanel* panel) {
    // The same command a second time hides its panel.
    if (panel == m_shown) {
        panel = nullptr;
    }
    // The others go first: two panels shown at once for a moment would stretch the window to
    // their joint height.
    for (CaptionPanel* each : panels()) {
        if (each != panel) {
            each->hide();
        }
    }
    if (panel != nullptr) {
        panel->show();
    }
    m_holder->setVisible(panel != nullptr);
    m_shown = panel;
}

bool OperationPanels::wildcardsAllowed(const QWidget* field) const {
    if (field == nullptr) {
        return false;
    }
    const auto all = panels();
    return std::any_of(all.begin(), all.end(), [field](const CaptionPanel* panel) {
        return panel->wildcardsAllowed(field);
    });
}

bool OperationPanels::parametersAllowed(const QWidget* field) const {
    if (field == nullptr) {
        return false;
    }
    const auto holder = panels();
    return std::any_of(holder.begin(), holder.end(), [field](const CaptionPanel* panel) {
        return panel->parametersAllowed(field);
    });
}

QList<QComboBox*> OperationPanels::historyFields() const {
    return {searchReplace->searchWhatEdit, searchReplace->replaceWithEdit,
            insertDelete->textToInsertEdit};
}

QSize OperationPanels::neededSize() const {
    constexpr int margin = 5;
    int height = 0;
    for (const CaptionPanel* panel : panels()) {
        height = std::max(height, panel->minimumHeight());
        for (const QWidget* control : panel->findChildren<QWidget*>()) {
            // Not the drop-down lists, which open windows of their own.
            if (control->window() == panel->window()) {
                height = std::max(height,
                                  control->mapTo(panel, QPoint(0, control->height())).y() + margin);
            }
        }
    }
    return {m_holder->minimumWidth(), height};
}

void OperationPanels::applyOptions(const Options& options) {
    searchReplace->applyOptions(options);
    changeCase->applyOptions(options);
    insertDelete->applyOptions(options);
}

void OperationPanels::storeOptions(Options& options) const {
    searchReplace->storeOptions(options);
    changeCase->storeOptions(options);
    insertDelete->storeOptions(options);
}

void OperationPanels::updateCaseExample(TextView nameEditorText) {
    changeCase->updateCaseExample(nameEditorText);
}

void OperationPanels::setFieldEditor(const FieldEditor& editor) {
    for (CaptionPanel* panel : panels()) {
        panel->setFieldEditor(editor);
    }
}

void OperationPanels::startSearch(const session::SearchArgs& args) {
    // The panels know nothing of the NAME and EXT buttons: the part is the window's.
    session::SearchArgs run = args;
    run.workMode = m_workMode();
    m_session.engine().params().counter().setSettings(searchReplace->counterSettings());
    m_session.search(run);
}

void OperationPanels::startInsertDeleteCase(const operations::InsertDeleteCaseArgs& args) {
    operations::InsertDeleteCaseArgs run = args;
    run.workMode = m_workMode();
    // An insert with parameters counts as the replace roll-out says.
    m_session.engine().params().counter().setSettings(searchReplace->counterSettings());
    m_session.changeNames(run);
}

} // namespace morwick::ui

#pragma once

// The "Search & Replace" panel: the pattern and its switches, the replace roll-out with the
// replacement template, and the start button.

#include "engine/ParamCounter.h"
#include "session/OperationArguments.h"
#include "ui/CaptionPanel.h"

namespace morwick::ui {

class CounterFields;
struct Options;

class SearchReplacePanel : public CaptionPanel {
    Q_OBJECT
public:
    // Roll-out heights; the controls below it move by their difference.
    static constexpr int rollOutOpenHeight = 157;
    static constexpr int rollOutClosedHeight = 23;

    explicit SearchReplacePanel(QWidget* parent = nullptr);

    bool replaceOn() const { return m_replaceOn; }
    void replaceRollOutCollapse();
    void replaceRollOutExpand();

    // searchWhatEdit and replaceWithEdit with "Use wildcards" ticked.
    bool wildcardsAllowed(const QWidget* field) const override;
    // replaceWithEdit with "Use parameter variables" ticked.
    bool parametersAllowed(const QWidget* field) const override;

    // The tick boxes from and to the options; setting a box runs its click handling.
    void applyOptions(const Options& options);
    void storeOptions(Options& options) const;

    // What the start button would start with now: the fields as typed.
    session::SearchArgs searchArgs() const;
    // onStartSearchReplace: when starting is allowed, reads the fields, adds them to their
    // histories and emits startSearch.
    void onStartSearchReplace();

    // What "~counter" counts with in the runs started from the window.
    engine::CounterSettings counterSettings() const;

    QComboBox* searchWhatEdit;
    QToolButton* searchWhatEditorButton;
    QCheckBox* matchCaseBox;
    QCheckBox* wholeWordsBox;
    QCheckBox* wildcardsBox;
    QWidget* replaceRollOut;
    QPushButton* replaceRollOutHeader;
    QComboBox* replaceWithEdit;
    QToolButton* replaceWithEditorButton;
    QCheckBox* paramsBox;
    QCheckBox* variablesBox;
    CounterFields* counterFields;
    QCheckBox* selectionOnlyBox;
    QPushButton* startButton;

signals:
    void startSearch(const session::SearchArgs& args);

private:
    void onWildcardsToggled();
    void moveBelowRollOut(int dy);

    QWidget* m_rollOutContent;
    bool m_replaceOn = true;
};

} // namespace morwick::ui

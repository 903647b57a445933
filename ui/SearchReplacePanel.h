#pragma once

// The "Search & Replace" panel: the pattern and its switches, the replace roll-out with the
// replacement template, and the start button.

#include "session/OperationArguments.h"
#include "ui/CaptionPanel.h"

struct TOptions;

class TSearchReplacePanel : public TCaptionPanel {
    Q_OBJECT
public:
    // Roll-out heights; the controls below it move by their difference.
    static constexpr int RollOutOpenHeight = 117;
    static constexpr int RollOutClosedHeight = 23;

    explicit TSearchReplacePanel(QWidget* parent = nullptr);

    bool ReplaceOn() const { return replaceOn_; }
    void ReplaceRollOutCollapse();
    void ReplaceRollOutExpand();

    // edSearchWhat and edReplaceWith with "Use wildcards" ticked.
    bool WildcardsAllowed(const QWidget* field) const override;
    // edReplaceWith with "Use parameter variables" ticked.
    bool ParametersAllowed(const QWidget* field) const override;

    // The tick boxes from and to the options; setting a box runs its click handling.
    void ApplyOptions(const TOptions& options);
    void StoreOptions(TOptions& options) const;

    // btStartSRClick: when starting is allowed, reads the fields, adds them to their
    // histories and emits startSearch.
    void btStartSRClick();

    QComboBox* edSearchWhat;
    QToolButton* edSearchWhatExp;
    QCheckBox* chMatchCase;
    QCheckBox* chWholeWords;
    QCheckBox* chWildcards;
    QWidget* ReplaceRollOut;
    QPushButton* ReplaceRollOutHeader;
    QComboBox* edReplaceWith;
    QToolButton* EdReplaceWithExp;
    QCheckBox* chParamsSR;
    QCheckBox* chVariables;
    QCheckBox* chSelOnlySR;
    QPushButton* btStartSR;

signals:
    void startSearch(const TSearchArgs& args);

private:
    void chWildcardsClick();
    void MoveBelowRollOut(int dy);

    QWidget* rollOutContent_;
    bool replaceOn_ = true;
};

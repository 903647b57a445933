#pragma once

// The three operation panels in the window's panel holder: which one is shown (F6, F7, F8 and
// the close buttons), the questions the insert commands ask of them, their part of the options,
// and their start buttons, which start the session's search or its insert, delete or case.

#include "filelist/WorkPart.h"
#include "text/Text.h"
#include "ui/CaptionPanel.h"

#include <QList>
#include <QObject>
#include <functional>

class QComboBox;
class QLineEdit;
class TChangeCasePanel;
class TInsertDeletePanel;
class TMainActions;
class TSearchReplacePanel;
class TSession;
struct TIdcArguments;
struct TOptions;
struct TSearchArgs;

class TOperationPanels : public QObject {
    Q_OBJECT
public:
    // The panels go into holder, all hidden; nameEditor is the field "Get borders" reads;
    // workMode the part of the names the runs work on.
    TOperationPanels(TSession& session, const TMainActions& actions,
                     std::function<TWorkMode()> workMode, QWidget* holder,
                     const QLineEdit* nameEditor, QObject* parent = nullptr);

    // Shows panel alone, or hides the holder for none; the panel already shown is hidden.
    void ShowOperationPanel(TCaptionPanel* panel);
    TCaptionPanel* Shown() const { return shown_; }

    // Over the three panels' fields; false for any other control and for none.
    bool WildcardsAllowed(const QWidget* field) const;
    bool ParametersAllowed(const QWidget* field) const;

    // The drop-down fields with histories, in the order of their files.
    QList<QComboBox*> HistoryFields() const;

    void ApplyOptions(const TOptions& options);
    void StoreOptions(TOptions& options) const;

    void UpdateCaseExample(TTextView nameEditorText);
    // The field editor the three editor buttons open.
    void SetFieldEditor(const TFieldEditor& editor);

    TSearchReplacePanel* cpSR;
    TInsertDeletePanel* cpID;
    TChangeCasePanel* cpCase;

signals:
    // A panel's text or number field gained or lost the focus.
    void fieldFocusChanged(QWidget* field, bool gained);

private:
    void StartSearch(const TSearchArgs& args);
    void StartIDC(const TIdcArguments& args);
    QList<TCaptionPanel*> Panels() const;

    TSession& session_;
    std::function<TWorkMode()> workMode_;
    QWidget* holder_;
    TCaptionPanel* shown_ = nullptr;
};

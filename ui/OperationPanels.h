#pragma once

// The three operation panels in the window's panel holder: which one is shown (F6, F7, F8 and
// the close buttons), the questions the insert commands ask of them, their part of the options,
// and their start buttons, which start the session's search or its insert, delete or case.

#include "filelist/WorkPart.h"
#include "text/Text.h"
#include "ui/CaptionPanel.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <functional>

class QComboBox;
class QLineEdit;
namespace morwick::session {
class Session;
struct SearchArgs;
} // namespace morwick::session
namespace morwick::operations {
struct InsertDeleteCaseArgs;
} // namespace morwick::operations

namespace morwick::ui {

class ChangeCasePanel;
class InsertDeletePanel;
class MainActions;
class SearchReplacePanel;
struct Options;

class OperationPanels : public QObject {
    Q_OBJECT
public:
    // The panels go into holder, all hidden; nameEditor is the field "Get borders" reads;
    // workMode the part of the names the runs work on.
    OperationPanels(session::Session& session, const MainActions& actions,
                    std::function<filelist::WorkMode()> workMode, QWidget* holder,
                    const QLineEdit* nameEditor, QObject* parent = nullptr);

    // Shows panel alone, or hides the holder for none; the panel already shown is hidden.
    void showOperationPanel(CaptionPanel* panel);
    CaptionPanel* shown() const { return m_shown; }

    // Over the three panels' fields; false for any other control and for none.
    bool wildcardsAllowed(const QWidget* field) const;
    bool parametersAllowed(const QWidget* field) const;

    // The drop-down fields with histories, in the order of their files.
    QList<QComboBox*> historyFields() const;
    // The room the holder needs for any panel in any of its modes: the window keeps it with a
    // panel and without, so that showing one never changes the window's size.
    QSize neededSize() const;

    void applyOptions(const Options& options);
    void storeOptions(Options& options) const;

    void updateCaseExample(TextView nameEditorText);
    // The field editor the three editor buttons open.
    void setFieldEditor(const FieldEditor& editor);

    SearchReplacePanel* searchReplace;
    InsertDeletePanel* insertDelete;
    ChangeCasePanel* changeCase;

signals:
    // A panel's text or number field gained or lost the focus.
    void fieldFocusChanged(QWidget* field, bool gained);

private:
    void startSearch(const session::SearchArgs& args);
    void startInsertDeleteCase(const operations::InsertDeleteCaseArgs& args);
    QList<CaptionPanel*> panels() const;

    session::Session& m_session;
    std::function<filelist::WorkMode()> m_workMode;
    QWidget* m_holder;
    CaptionPanel* m_shown = nullptr;
};

} // namespace morwick::ui

#pragma once

// The commands that act on the control with the keyboard focus: Cut, Copy, Paste and Delete on
// the focused text field, never on list entries; Select All on the focused panel field's text,
// or else on the whole list (so Ctrl+A in the name editor selects every entry); Invert selection.

#include <QList>
#include <QObject>

class QAction;
class QLineEdit;
class QWidget;
class TMainActions;
class TSession;

class TFieldCommands : public QObject {
    Q_OBJECT
public:
    // window: whose focused control the commands act on; listFields: the fields whose Select
    // All is the list's (the name editor and the status fields).
    TFieldCommands(TSession& session, const TMainActions& actions, QWidget* window,
                   QList<QWidget*> listFields, QObject* parent = nullptr);

    // The text part of the focused control, or null when it holds no text.
    QLineEdit* FocusedField() const;

private:
    void acCutExecute();
    void acCopyExecute();
    void acPasteExecute();
    void acDeleteExecute();
    void acSelectAllExecute();
    void acInvertSelectionExecute();

    TSession& session_;
    QAction* deleteCommand_;
    QWidget* window_;
    QList<QWidget*> listFields_;
};

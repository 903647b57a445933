#pragma once

// The commands that act on the control with the keyboard focus: Cut, Copy, Paste and Delete on
// the focused text field, never on list entries; Select All on the focused panel field's text,
// or else on the whole list (so Ctrl+A in the name editor selects every entry); Invert selection.

#include <QList>
#include <QObject>

class QAction;
class QLineEdit;
class QWidget;
namespace morwick::session {
class Session;
} // namespace morwick::session

namespace morwick::ui {

class MainActions;

class FieldCommands : public QObject {
    Q_OBJECT
public:
    // window: whose focused control the commands act on; listFields: the fields whose Select
    // All is the list's (the name editor and the status fields).
    FieldCommands(session::Session& session, const MainActions& actions, QWidget* window,
                  QList<QWidget*> listFields, QObject* parent = nullptr);

    // The text part of the focused control, or null when it holds no text.
    QLineEdit* focusedField() const;

private:
    void onCut();
    void onCopy();
    void onPaste();
    void onDelete();
    void onSelectAll();
    void onInvertSelection();

    session::Session& m_session;
    QAction* m_deleteCommand;
    QWidget* m_window;
    QList<QWidget*> m_listFields;
};

} // namespace morwick::ui

#pragma once

// The seventeen insert commands: the markers of the pattern language and the parameter keys put
// into a text field at the caret, from the "&Insert" menu, the Ctrl+digit keys and the two
// submenus of the text fields' popup menu. They are enabled for the field whose markers count
// under the panels' tick boxes; the texts come from the session's engine at each insertion,
// which a running operation never uses, so they may be read while one runs.

#include "ui/InsertMarkers.h"

#include <QObject>
#include <functional>

class QMenu;
class QWidget;
namespace morwick::engine {
class SearchEngine;
} // namespace morwick::engine

namespace morwick::ui {

class MainActions;

class InsertCommands : public QObject {
    Q_OBJECT
public:
    struct Questions {
        std::function<bool(const QWidget*)> wildcardsAllowed;
        std::function<bool(const QWidget*)> parametersAllowed;
    };

    // Connects the commands of actions and fills the two submenus of the window's popUp; the
    // commands insert into the focused control of window.
    InsertCommands(const engine::SearchEngine& engine, const MainActions& actions, QWidget* window,
                   QMenu* insertWildcardMenu, QMenu* insertParameterMenu, Questions questions,
                   QObject* parent = nullptr);

    // The six marker commands enabled exactly when the markers count in field, the ten
    // parameter commands when the keys do; all off for none.
    void updateInsertActions(const QWidget* field);
    // onPopupAboutToShow: the two submenus for the control the popup opens on, which the entries
    // then insert into.
    void onPopupAboutToShow(QWidget* control);

    // A text field or drop-down field of the window that can be edited: its selection replaced
    // by text, the caret after it. Nothing for any other control.
    void insertIntoField(QWidget* control, const Text& text);

private:
    void onInsertWildcard(int number);
    void onInsertParameter(int index);

    const engine::SearchEngine& m_engine;
    const MainActions& m_actions;
    QWidget* m_window;
    QMenu* m_insertWildcardMenu;
    QMenu* m_insertParameterMenu;
    Questions m_questions;
    QWidget* m_popUpTarget = nullptr;
};

} // namespace morwick::ui

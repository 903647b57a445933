#pragma once

// The sixteen insert commands: the markers of the pattern language and the parameter keys put
// into a text field at the caret, from the "&Insert" menu, the Ctrl+digit keys and the two
// submenus of the text fields' popup menu. They are enabled for the field whose markers count
// under the panels' tick boxes; the texts come from the session's engine at each insertion,
// which a running operation never uses, so they may be read while one runs.

#include "ui/InsertMarkers.h"

#include <QObject>
#include <functional>

class QMenu;
class QWidget;
class TMainActions;
class TZbSearchEngine;

class TInsertCommands : public QObject {
    Q_OBJECT
public:
    struct TQuestions {
        std::function<bool(const QWidget*)> WildcardsAllowed;
        std::function<bool(const QWidget*)> ParametersAllowed;
    };

    // Connects the commands of actions and fills the two submenus of the window's PopUp; the
    // commands insert into the focused control of window.
    TInsertCommands(const TZbSearchEngine& engine, const TMainActions& actions, QWidget* window,
                    QMenu* pmInsertWildcard, QMenu* pmInsertParameter, TQuestions questions,
                    QObject* parent = nullptr);

    // The six marker commands enabled exactly when the markers count in field, the ten
    // parameter commands when the keys do; all off for none.
    void UpdateInsertActions(const QWidget* field);
    // PopUpPopup: the two submenus for the control the popup opens on, which the entries then
    // insert into.
    void PopUpPopup(QWidget* control);

    // A text field or drop-down field of the window that can be edited: its selection replaced
    // by text, the caret after it. Nothing for any other control.
    void InsertIntoField(QWidget* control, const TText& text);

private:
    void pmInsertWildcardClick(int number);
    void pmInsertParameterClick(int index);

    const TZbSearchEngine& engine_;
    const TMainActions& actions_;
    QWidget* window_;
    QMenu* pmInsertWildcard_;
    QMenu* pmInsertParameter_;
    TQuestions questions_;
    QWidget* popUpTarget_ = nullptr;
};

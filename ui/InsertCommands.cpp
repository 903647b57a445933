#include "ui/InsertCommands.h"

#include "engine/SearchEngine.h"
#include "ui/MainActions.h"
#include "ui/QtText.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <span>

namespace {

// Entry numbers 0 to 5 and parameter indexes 0 to 9, in the order of the commands.
constexpr TActionId MarkerCommands[] = {acIWChar,   acIWText,    acIWDigit,
                                        acIWNumber, acIWOpenVar, acIWCloseVar};
constexpr TActionId ParameterCommands[] = {acIPID31, acIPID32, acIPID33, acIPID34,   acIPID35,
                                           acIPID36, acIPID37, acIPName, acIPFolder, acIPIndex};

// A submenu entry and the number it carries; no caption stands for a separator.
struct TEntry {
    const char* Name;
    const char* Caption;
    int Number;
};

constexpr TEntry WildcardMenu[] = {
    {"pmIWChar", "Insert character wildcard (?)", 0},
    {"pmIWText", "Insert text wildcard (*)", 1},
    {"pmIWDigit", "Insert digit wildcard (^)", 2},
    {"pmIWNumber", "Insert number wildcard (&&)", 3},
    {nullptr, nullptr, -1},
    {"pmIWOpenVar", "Open user variable ({)", 4},
    {"pmIWCloseVar", "Close user variable (})", 5},
};

constexpr TEntry ParameterMenu[] = {
    {"pmIPID31", "ID3 Title", 0},   {"pmIPID32", "ID3 Artist", 1},
    {"pmIPID33", "ID3 Album", 2},   {"pmIPID34", "ID3 Comment", 3},
    {"pmIPID35", "ID3 Year", 4},    {"pmIPID36", "ID3 Track number", 5},
    {"pmIPID37", "ID3 Genre", 6},   {nullptr, nullptr, -1},
    {"pmIPName", "File name", 7},   {"pmIPFolder", "Directory path", 8},
    {"pmIPIndex", "Item index", 9},
};

template <typename THandler>
void FillMenu(QMenu* menu, std::span<const TEntry> entries, QObject* receiver, THandler handler) {
    for (const TEntry& entry : entries) {
        if (entry.Caption == nullptr) {
            menu->addSeparator();
            continue;
        }
        QAction* item = menu->addAction(QString::fromLatin1(entry.Caption));
        item->setObjectName(QString::fromLatin1(entry.Name));
        item->setData(entry.Number);
        const int number = entry.Number;
        QObject::connect(item, &QAction::triggered, receiver,
                         [handler, number] { handler(number); });
    }
}

// The editable text part of a window's control, or null.
QLineEdit* EditableTextOf(QWidget* control) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(control);
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) {
        edit = combo->lineEdit();
    }
    // A read-only status field shows the window's state; nothing is typed into it.
    return edit && !edit->isReadOnly() && edit->isEnabled() ? edit : nullptr;
}

} // namespace

TInsertCommands::TInsertCommands(const TZbSearchEngine& engine, const TMainActions& actions,
                                 QWidget* window, QMenu* pmInsertWildcard, QMenu* pmInsertParameter,
                                 TQuestions questions, QObject* parent)
    : QObject(parent), engine_(engine), actions_(actions), window_(window),
      pmInsertWildcard_(pmInsertWildcard), pmInsertParameter_(pmInsertParameter),
      questions_(std::move(questions)) {
    for (int number = 0; const TActionId id : MarkerCommands) {
        connect(actions_[id], &QAction::triggered, this, [this, number] {
            InsertIntoField(window_->focusWidget(), InsertMarkersOf(engine_).Marker(number));
        });
        ++number;
    }
    for (int index = 0; const TActionId id : ParameterCommands) {
        connect(actions_[id], &QAction::triggered, this, [this, index] {
            InsertIntoField(window_->focusWidget(), InsertMarkersOf(engine_).ParameterKey(index));
        });
        ++index;
    }
    FillMenu(pmInsertWildcard_, WildcardMenu, this,
             [this](int number) { pmInsertWildcardClick(number); });
    FillMenu(pmInsertParameter_, ParameterMenu, this,
             [this](int index) { pmInsertParameterClick(index); });
}

void TInsertCommands::UpdateInsertActions(const QWidget* field) {
    const bool wildcards = field != nullptr && questions_.WildcardsAllowed(field);
    const bool parameters = field != nullptr && questions_.ParametersAllowed(field);
    for (const TActionId id : MarkerCommands) {
        actions_[id]->setEnabled(wildcards);
    }
    for (const TActionId id : ParameterCommands) {
        actions_[id]->setEnabled(parameters);
    }
}

void TInsertCommands::PopUpPopup(QWidget* control) {
    popUpTarget_ = control;
    const bool wildcards = control != nullptr && questions_.WildcardsAllowed(control);
    const bool parameters = control != nullptr && questions_.ParametersAllowed(control);
    pmInsertWildcard_->setEnabled(wildcards);
    pmInsertWildcard_->menuAction()->setEnabled(wildcards);
    pmInsertParameter_->setEnabled(parameters);
    pmInsertParameter_->menuAction()->setEnabled(parameters);
}

void TInsertCommands::InsertIntoField(QWidget* control, const TText& text) {
    if (control == nullptr || (control != window_ && !window_->isAncestorOf(control))) {
        return;
    }
    if (QLineEdit* edit = EditableTextOf(control)) {
        // Replaces the selection; the caret follows the inserted text.
        edit->insert(ToQString(text));
    }
}

void TInsertCommands::pmInsertWildcardClick(int number) {
    const TText text = InsertMarkersOf(engine_).Marker(number);
    if (!text.empty()) {
        InsertIntoField(popUpTarget_, text);
    }
}

void TInsertCommands::pmInsertParameterClick(int index) {
    const TText text = InsertMarkersOf(engine_).ParameterKey(index);
    if (!text.empty()) {
        InsertIntoField(popUpTarget_, text);
    }
}

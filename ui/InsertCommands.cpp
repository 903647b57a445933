#include "ui/InsertCommands.h"

#include "engine/SearchEngine.h"
#include "ui/MainActions.h"
#include "ui/QtText.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <span>

namespace morwick::ui {

namespace {

// Entry numbers 0 to 5 and parameter indexes 0 to 19, in the order of the commands.
constexpr action::Id MarkerCommands[] = {action::InsertCharsWildcard,  action::InsertTextWildcard,
                                         action::InsertDigitsWildcard, action::InsertNumberWildcard,
                                         action::InsertOpenVariable,   action::InsertCloseVariable};
constexpr action::Id ParameterCommands[] = {
    action::InsertTitleParam,    action::InsertArtistParam,      action::InsertAlbumParam,
    action::InsertCommentParam,  action::InsertYearParam,        action::InsertTrackParam,
    action::InsertGenreParam,    action::InsertNameParam,        action::InsertFolderParam,
    action::InsertIndexParam,    action::InsertAlbumArtistParam, action::InsertDiscParam,
    action::InsertDurationParam, action::InsertBitrateParam,     action::InsertParentParam,
    action::InsertDateParam,     action::InsertTimeParam,        action::InsertCameraParam,
    action::InsertWidthParam,    action::InsertHeightParam};

// A submenu entry and the number it carries; no caption stands for a separator.
struct Entry {
    const char* name;
    const char* caption;
    int number;
};

constexpr Entry WildcardMenu[] = {
    {"pmIWChar", "Insert character wildcard (?)", 0},
    {"pmIWText", "Insert text wildcard (*)", 1},
    {"pmIWDigit", "Insert digit wildcard (^)", 2},
    {"pmIWNumber", "Insert number wildcard (&&)", 3},
    {nullptr, nullptr, -1},
    {"pmIWOpenVar", "Open user variable ({)", 4},
    {"pmIWCloseVar", "Close user variable (})", 5},
};

constexpr Entry ParameterMenu[] = {
    {"pmIPID31", "ID3 Title", 0},
    {"pmIPID32", "ID3 Artist", 1},
    {"pmIPID33", "ID3 Album", 2},
    {"pmIPID34", "ID3 Comment", 3},
    {"pmIPID35", "ID3 Year", 4},
    {"pmIPID36", "ID3 Track number", 5},
    {"pmIPID37", "ID3 Genre", 6},
    {nullptr, nullptr, -1},
    {"pmIPName", "File name", 7},
    {"pmIPFolder", "Directory path", 8},
    {"pmIPIndex", "Item index", 9},
    {nullptr, nullptr, -1},
    {"pmIPAlbumArtist", "Album artist", 10},
    {"pmIPDisc", "Disc number", 11},
    {"pmIPDuration", "Playing time (m:ss)", 12},
    {"pmIPBitrate", "Bitrate (kbit/s)", 13},
    {"pmIPParent", "Parent folder name", 14},
    {"pmIPDate", "Date (YYYY-MM-DD)", 15},
    {"pmIPTime", "Time (HH-MM-SS)", 16},
    {"pmIPCamera", "Camera model", 17},
    {"pmIPWidth", "Picture width", 18},
    {"pmIPHeight", "Picture height", 19},
};

// After the keys of the list: inserted by its key, wherever it stands in the engine's list.
constexpr Entry CounterEntry = {"pmIPCounter", "Counter", -1};

template <typename Handler>
void fillMenu(QMenu* menu, std::span<const Entry> entries, QObject* receiver, Handler handler) {
    for (const Entry& entry : entries) {
        if (entry.caption == nullptr) {
            menu->addSeparator();
            continue;
        }
        QAction* item = menu->addAction(QString::fromLatin1(entry.caption));
        item->setObjectName(QString::fromLatin1(entry.name));
        item->setData(entry.number);
        const int number = entry.number;
        QObject::connect(item, &QAction::triggered, receiver,
                         [handler, number] { handler(number); });
    }
}

// The editable text part of a window's control, or null.
QLineEdit* editableTextOf(QWidget* control) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(control);
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) {
        edit = combo->lineEdit();
    }
    // A read-only status field shows the window's state; nothing is typed into it.
    return edit && !edit->isReadOnly() && edit->isEnabled() ? edit : nullptr;
}

} // namespace

InsertCommands::InsertCommands(const engine::SearchEngine& engine, const MainActions& actions,
                               QWidget* window, QMenu* insertWildcardMenu,
                               QMenu* insertParameterMenu, Questions questions, QObject* parent)
    : QObject(parent), m_engine(engine), m_actions(actions), m_window(window),
      m_insertWildcardMenu(insertWildcardMenu), m_insertParameterMenu(insertParameterMenu),
      m_questions(std::move(questions)) {
    for (int number = 0; const action::Id id : MarkerCommands) {
        connect(m_actions[id], &QAction::triggered, this, [this, number] {
            insertIntoField(m_window->focusWidget(), insertMarkersOf(m_engine).marker(number));
        });
        ++number;
    }
    for (int index = 0; const action::Id id : ParameterCommands) {
        connect(m_actions[id], &QAction::triggered, this, [this, index] {
            insertIntoField(m_window->focusWidget(), insertMarkersOf(m_engine).parameterKey(index));
        });
        ++index;
    }
    connect(m_actions[action::InsertCounterParam], &QAction::triggered, this,
            [this] { insertIntoField(m_window->focusWidget(), Text(engine::CounterKey)); });
    fillMenu(m_insertWildcardMenu, WildcardMenu, this,
             [this](int number) { onInsertWildcard(number); });
    fillMenu(m_insertParameterMenu, ParameterMenu, this,
             [this](int index) { onInsertParameter(index); });
    fillMenu(m_insertParameterMenu, std::span(&CounterEntry, 1), this,
             [this](int) { insertIntoField(m_popUpTarget, Text(engine::CounterKey)); });
}

void InsertCommands::updateInsertActions(const QWidget* field) {
    const bool wildcards = field != nullptr && m_questions.wildcardsAllowed(field);
    const bool parameters = field != nullptr && m_questions.parametersAllowed(field);
    for (const action::Id id : MarkerCommands) {
        m_actions[id]->setEnabled(wildcards);
    }
    for (const action::Id id : ParameterCommands) {
        m_actions[id]->setEnabled(parameters);
    }
    m_actions[action::InsertCounterParam]->setEnabled(parameters);
}

void InsertCommands::onPopupAboutToShow(QWidget* control) {
    m_popUpTarget = control;
    const bool wildcards = control != nullptr && m_questions.wildcardsAllowed(control);
    const bool parameters = control != nullptr && m_questions.parametersAllowed(control);
    m_insertWildcardMenu->setEnabled(wildcards);
    m_insertWildcardMenu->menuAction()->setEnabled(wildcards);
    m_insertParameterMenu->setEnabled(parameters);
    m_insertParameterMenu->menuAction()->setEnabled(parameters);
}

void InsertCommands::insertIntoField(QWidget* control, const Text& text) {
    if (control == nullptr || (control != m_window && !m_window->isAncestorOf(control))) {
        return;
    }
    if (QLineEdit* edit = editableTextOf(control)) {
        // Replaces the selection; the caret follows the inserted text.
        edit->insert(toQString(text));
    }
}

void InsertCommands::onInsertWildcard(int number) {
    const Text text = insertMarkersOf(m_engine).marker(number);
    if (!text.empty()) {
        insertIntoField(m_popUpTarget, text);
    }
}

void InsertCommands::onInsertParameter(int index) {
    const Text text = insertMarkersOf(m_engine).parameterKey(index);
    if (!text.empty()) {
        insertIntoField(m_popUpTarget, text);
    }
}

} // namespace morwick::ui

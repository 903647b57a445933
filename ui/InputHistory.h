#pragma once

// The input histories of the drop-down fields: each field's list of recent texts, newest
// first, kept in a file of its own in the program folder named after the field
// ("edSearchWhat.rec"), one entry per line.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QComboBox;

namespace morwick::ui {

// At most this many entries are kept by the adding rule; a longer list read from a file stays
// as long as it is and shrinks by one with each later addition.
inline constexpr int HistoryLimit = 10;

// Makes field a drop-down field with a history: editable, and neither Enter nor completion
// changes its list or its text.
void setUpHistoryField(QComboBox* field);

// The adding rule, run by the start buttons. An empty text adds nothing. A stored entry equal
// to the field's text without regard to ASCII case is selected, so the field shows the stored
// letters and the order stays. Otherwise, with HistoryLimit entries or more the last goes, and
// the text becomes the first entry, selected.
void addToHistory(QComboBox* field);
// The text the adding rule leaves in the field: the stored entry it would select, else the
// field's text.
QString textAfterHistoryStep(const QComboBox* field);

// The field's history file: its object name followed by ".rec".
QString historyFileName(const QComboBox* field);

enum class HistoryFailure { Read, Write };

// Told the full path of a history file that is there but cannot be read, or cannot be written.
using HistoryErrorReport = std::function<void(const QString& path, HistoryFailure failure)>;

// The histories of a window's drop-down fields, loaded at start-up and saved at close.
class InputHistories {
public:
    // Fields are loaded and saved in the order they are added.
    void addField(QComboBox* field);
    void setErrorReport(HistoryErrorReport report) { m_report = std::move(report); }

    // For each field whose file is there: the list becomes the file's lines (CR, LF or CR LF;
    // a final line end adds no entry) and the first entry is selected. A missing file leaves
    // the field as it is.
    void loadHistories();
    // Writes each field's list, every line ended by CR LF, replacing its file. An entry
    // holding line breaks becomes several lines. True when every file was written.
    bool saveHistories();

    // The file of a field in the program folder.
    static QString historyPath(const QComboBox* field);

private:
    std::vector<QComboBox*> m_fields;
    HistoryErrorReport m_report;
};

// One field's history from and to a file, for the class above and for tests.
enum class HistoryLoad { Loaded, Missing, Failed };
HistoryLoad loadHistory(QComboBox* field, const QString& path);
bool saveHistory(const QComboBox* field, const QString& path);

} // namespace morwick::ui

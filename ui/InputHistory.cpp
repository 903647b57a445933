#include "ui/InputHistory.h"

#include "platform/FileSystem.h"
#include "platform/TextLines.h"
#include "text/TextTools.h"
#include "ui/QtText.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <limits>

namespace {

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

void SetUpHistoryField(QComboBox* field) {
    field->setEditable(true);
    // The list changes only by the adding rule and the history files.
    field->setInsertPolicy(QComboBox::NoInsert);
    field->setMaxCount(std::numeric_limits<int>::max());
    // A text is used as typed; inline completion would put a stored entry's letters in its place.
    field->setCompleter(nullptr);
    // A long entry or editor text is held whole, not cut at the line edit's default 32767.
    field->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
}

void AddToHistory(QComboBox* field) {
    const QString text = field->currentText();
    if (text.isEmpty())
        return;
    const TText folded = ToText(text);
    for (int i = 0; i < field->count(); ++i) {
        if (SameTextAscii(ToText(field->itemText(i)), folded)) {
            field->setCurrentIndex(i);
            // setCurrentIndex leaves the text alone when the index does not change.
            field->setEditText(field->itemText(i));
            return;
        }
    }
    if (field->count() >= HistoryLimit)
        field->removeItem(field->count() - 1);
    field->insertItem(0, text);
    field->setCurrentIndex(0);
    field->setEditText(text);
}

QString HistoryFileName(const QComboBox* field) {
    return field->objectName() + QStringLiteral(".rec");
}

THistoryLoad LoadHistory(QComboBox* field, const QString& path) {
    std::vector<std::string> lines;
    switch (platform::ReadTextLines(LocalPath(path), lines)) {
    case platform::TReadFileResult::Ok:
        break;
    case platform::TReadFileResult::Missing:
        return THistoryLoad::Missing;
    default:
        return THistoryLoad::Failed;
    }
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(lines.size()));
    for (const auto& line : lines)
        entries.append(ToQString(FromUtf8(line)));
    field->clear();
    field->addItems(entries);
    if (field->count() > 0) {
        field->setCurrentIndex(0);
        field->setEditText(field->itemText(0));
    } else {
        field->setEditText(QString());
    }
    return THistoryLoad::Loaded;
}

bool SaveHistory(const QComboBox* field, const QString& path) {
    // Each entry as one piece of text: its own line breaks make further lines of the file.
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(field->count()));
    for (int i = 0; i < field->count(); ++i)
        lines.push_back(ToUtf8(ToText(field->itemText(i))));
    return platform::WriteTextLines(LocalPath(path), lines);
}

void TInputHistories::AddField(QComboBox* field) {
    fields_.push_back(field);
}

QString TInputHistories::HistoryPath(const QComboBox* field) {
    return QFile::decodeName(QByteArray::fromStdString(platform::ProgramFolder())) +
           HistoryFileName(field);
}

void TInputHistories::LoadHistories() {
    platform::SetExeFolderCurrent();
    for (QComboBox* field : fields_) {
        const QString path = HistoryPath(field);
        if (LoadHistory(field, path) == THistoryLoad::Failed && report_)
            report_(path, THistoryFailure::Read);
    }
}

bool TInputHistories::SaveHistories() {
    platform::CreateProgramFolder();
    platform::SetExeFolderCurrent();
    bool allSaved = true;
    for (const QComboBox* field : fields_) {
        const QString path = HistoryPath(field);
        if (!SaveHistory(field, path)) {
            allSaved = false;
            if (report_)
                report_(path, THistoryFailure::Write);
        }
    }
    return allSaved;
}

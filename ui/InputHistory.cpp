#include "ui/InputHistory.h"

#include "platform/FileSystem.h"
#include "platform/TextLines.h"
#include "text/TextTools.h"
#include "ui/QtText.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <limits>

namespace morwick::ui {

namespace {

std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

void setUpHistoryField(QComboBox* field) {
    field->setEditable(true);
    // The list changes only by the adding rule and the history files.
    field->setInsertPolicy(QComboBox::NoInsert);
    field->setMaxCount(std::numeric_limits<int>::max());
    // A text is used as typed; inline completion would put a stored entry's letters in its place.
    field->setCompleter(nullptr);
    // A long entry or editor text is held whole, not cut at the line edit's default 32767.
    field->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
}

void addToHistory(QComboBox* field) {
    const QString text = field->currentText();
    if (text.isEmpty())
        return;
    const Text folded = toText(text);
    for (int i = 0; i < field->count(); ++i) {
        if (text::sameTextAscii(toText(field->itemText(i)), folded)) {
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

QString textAfterHistoryStep(const QComboBox* field) {
    QString text = field->currentText();
    if (text.isEmpty())
        return text;
    const Text folded = toText(text);
    for (int i = 0; i < field->count(); ++i) {
        if (text::sameTextAscii(toText(field->itemText(i)), folded))
            return field->itemText(i);
    }
    return text;
}

QString historyFileName(const QComboBox* field) {
    return field->objectName() + QStringLiteral(".rec");
}

HistoryLoad loadHistory(QComboBox* field, const QString& path) {
    std::vector<std::string> lines;
    switch (platform::readTextLines(localPath(path), lines)) {
    case platform::ReadFileResult::Ok:
        break;
    case platform::ReadFileResult::Missing:
        return HistoryLoad::Missing;
    default:
        return HistoryLoad::Failed;
    }
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(lines.size()));
    for (const auto& line : lines)
        entries.append(toQString(text::fromUtf8(line)));
    field->clear();
    field->addItems(entries);
    if (field->count() > 0) {
        field->setCurrentIndex(0);
        field->setEditText(field->itemText(0));
    } else {
        field->setEditText(QString());
    }
    return HistoryLoad::Loaded;
}

bool saveHistory(const QComboBox* field, const QString& path) {
    // Each entry as one piece of text: its own line breaks make further lines of the file.
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(field->count()));
    for (int i = 0; i < field->count(); ++i)
        lines.push_back(text::toUtf8(toText(field->itemText(i))));
    return platform::writeTextLines(localPath(path), lines);
}

void InputHistories::addField(QComboBox* field) {
    m_fields.push_back(field);
}

QString InputHistories::historyPath(const QComboBox* field) {
    return QFile::decodeName(QByteArray::fromStdString(platform::programFolder())) +
           historyFileName(field);
}

void InputHistories::loadHistories() {
    platform::setExeFolderCurrent();
    for (QComboBox* field : m_fields) {
        const QString path = historyPath(field);
        if (loadHistory(field, path) == HistoryLoad::Failed && m_report)
            m_report(path, HistoryFailure::Read);
    }
}

bool InputHistories::saveHistories() {
    platform::createProgramFolder();
    platform::setExeFolderCurrent();
    bool allSaved = true;
    for (const QComboBox* field : m_fields) {
        const QString path = historyPath(field);
        if (!saveHistory(field, path)) {
            allSaved = false;
            if (m_report)
                m_report(path, HistoryFailure::Write);
        }
    }
    return allSaved;
}

} // namespace morwick::ui

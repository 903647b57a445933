#include "ui/InputHistory.h"

#include "support/TestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

using namespace morwick;
using namespace morwick::ui;

namespace {

QStringList items(const QComboBox& m_field) {
    QStringList theItems;
    for (int i = 0; i < m_field.count(); ++i)
        theItems << m_field.itemText(i);
    return theItems;
}

} // namespace

class InputHistoryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QComboBox> m_field;

    QString pathOf(const QString& name) const { return m_home->filePath(name); }

private slots:
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("MORWICK_HOME", m_home->path().toUtf8());
        m_field = std::make_unique<QComboBox>();
        m_field->setObjectName(QStringLiteral("edSearchWhat"));
        setUpHistoryField(m_field.get());
    }

    void cleanup() {
        m_field.reset();
        m_home.reset();
    }

    void anEleventhTextPushesTheOldestOut() {
        for (int i = 1; i <= 11; ++i) {
            m_field->setEditText(QStringLiteral("text %1").arg(i));
            addToHistory(m_field.get());
        }
        QCOMPARE(m_field->count(), HistoryLimit);
        QCOMPARE(m_field->itemText(0), QStringLiteral("text 11"));
        QCOMPARE(m_field->itemText(9), QStringLiteral("text 2"));
        QCOMPARE(m_field->currentIndex(), 0);
        QCOMPARE(m_field->currentText(), QStringLiteral("text 11"));
    }

    void aStoredTextInAnyCaseIsSelectedNotMoved() {
        m_field->addItems(
            {QStringLiteral("first"), QStringLiteral("Mp3 Files"), QStringLiteral("last")});
        m_field->setCurrentIndex(0);
        m_field->setEditText(QStringLiteral("mP3 fILES"));
        addToHistory(m_field.get());
        QCOMPARE(items(*m_field), (QStringList{QStringLiteral("first"), QStringLiteral("Mp3 Files"),
                                               QStringLiteral("last")}));
        QCOMPARE(m_field->currentIndex(), 1);
        QCOMPARE(m_field->currentText(), QStringLiteral("Mp3 Files"));

        // The entry already selected: the field still takes the stored letters.
        m_field->setEditText(QStringLiteral("MP3 FILES"));
        addToHistory(m_field.get());
        QCOMPARE(m_field->currentText(), QStringLiteral("Mp3 Files"));
        QCOMPARE(m_field->count(), 3);
    }

    void onlyAsciiLettersFoldInTheMatch() {
        m_field->addItem(QStringLiteral("\u00E9t\u00E9"));
        m_field->setEditText(QStringLiteral("\u00C9T\u00C9"));
        addToHistory(m_field.get());
        QCOMPARE(m_field->count(), 2);
        QCOMPARE(m_field->itemText(0), QStringLiteral("\u00C9T\u00C9"));
    }

    void anEmptyTextAddsNothing() {
        m_field->addItem(QStringLiteral("kept"));
        m_field->setEditText(QString());
        addToHistory(m_field.get());
        QCOMPARE(items(*m_field), QStringList{QStringLiteral("kept")});
    }

    void aFileOfFifteenLinesLoadsFifteenAndStaysAtFifteen() {
        QByteArray bytes;
        for (int i = 1; i <= 15; ++i)
            bytes += "line " + QByteArray::number(i) + "\r\n";
        writeAll(pathOf(QStringLiteral("edSearchWhat.rec")), bytes);
        InputHistories histories;
        histories.addField(m_field.get());
        histories.loadHistories();
        QCOMPARE(m_field->count(), 15);
        QCOMPARE(m_field->currentText(), QStringLiteral("line 1"));
        m_field->setEditText(QStringLiteral("new"));
        addToHistory(m_field.get());
        QCOMPARE(m_field->count(), 15);
        QCOMPARE(m_field->itemText(0), QStringLiteral("new"));
        QCOMPARE(m_field->itemText(14), QStringLiteral("line 14"));
    }

    void readsEveryKindOfLineEnd_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("mixed, no final end")
            << QByteArray("a\nb\rc\r\nd") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("empty line") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("UTF-8") << QByteArray("\xC3\xA9t\xC3\xA9\r\n")
                               << QStringList{QStringLiteral("\u00E9t\u00E9")};
    }

    void readsEveryKindOfLineEnd() {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, entries);
        const QString path = pathOf(QStringLiteral("edSearchWhat.rec"));
        writeAll(path, contents);
        m_field->addItem(QStringLiteral("stale"));
        QCOMPARE(loadHistory(m_field.get(), path), HistoryLoad::Loaded);
        QCOMPARE(items(*m_field), entries);
        QCOMPARE(m_field->currentText(), entries.isEmpty() ? QString() : entries.first());
    }

    void aMissingFileLeavesTheFieldAsItIs() {
        m_field->addItem(QStringLiteral("kept"));
        bool reported = false;
        InputHistories histories;
        histories.addField(m_field.get());
        histories.setErrorReport([&](const QString&, HistoryFailure) { reported = true; });
        histories.loadHistories();
        QCOMPARE(items(*m_field), QStringList{QStringLiteral("kept")});
        QVERIFY(!reported);
    }

    void savesWithCrLfAndEntriesWithBreaksBecomeSeveral() {
        m_field->addItems({QStringLiteral("one\r\ntwo"), QString(), QStringLiteral("three")});
        InputHistories histories;
        histories.addField(m_field.get());
        QVERIFY(histories.saveHistories());
        const QString path = pathOf(QStringLiteral("edSearchWhat.rec"));
        QCOMPARE(readAll(path), QByteArray("one\r\ntwo\r\n\r\nthree\r\n"));

        QComboBox next;
        next.setObjectName(QStringLiteral("edSearchWhat"));
        QCOMPARE(loadHistory(&next, path), HistoryLoad::Loaded);
        QCOMPARE(items(next), (QStringList{"one", "two", "", "three"}));
    }

    void anEmptyHistoryIsAnEmptyFile() {
        const QString path = pathOf(QStringLiteral("edSearchWhat.rec"));
        writeAll(path, "old\r\n");
        QVERIFY(saveHistory(m_field.get(), path));
        QCOMPARE(readAll(path), QByteArray());
    }

    void theHistoriesGoToTheirFilesInOrder() {
        QComboBox replace;
        replace.setObjectName(QStringLiteral("edReplaceWith"));
        QComboBox insert;
        insert.setObjectName(QStringLiteral("edTextToInsert"));
        m_field->addItem(QStringLiteral("s"));
        replace.addItem(QStringLiteral("r"));
        insert.addItem(QStringLiteral("i"));
        InputHistories histories;
        for (QComboBox* f : {m_field.get(), &replace, &insert})
            histories.addField(f);
        QVERIFY(histories.saveHistories());
        QCOMPARE(readAll(pathOf(QStringLiteral("edSearchWhat.rec"))), QByteArray("s\r\n"));
        QCOMPARE(readAll(pathOf(QStringLiteral("edReplaceWith.rec"))), QByteArray("r\r\n"));
        QCOMPARE(readAll(pathOf(QStringLiteral("edTextToInsert.rec"))), QByteArray("i\r\n"));
        QCOMPARE(QDir(m_home->path()).entryList(QDir::Files).size(), 3);
    }

    void theProgramFolderIsMadeOnSave() {
        const QString nested = m_home->filePath(QStringLiteral("not/yet"));
        qputenv("MORWICK_HOME", nested.toUtf8());
        m_field->addItem(QStringLiteral("x"));
        InputHistories histories;
        histories.addField(m_field.get());
        QVERIFY(histories.saveHistories());
        QCOMPARE(readAll(nested + QStringLiteral("/edSearchWhat.rec")), QByteArray("x\r\n"));
    }

    void aFileThatCannotBeReadOrWrittenIsReportedByName() {
        // A folder, or a FIFO, where the file should be: neither is read, blocks or is replaced.
        const QString path = pathOf(QStringLiteral("edSearchWhat.rec"));
        QVERIFY(QDir(m_home->path()).mkdir(QStringLiteral("edSearchWhat.rec")));
        QComboBox replace;
        replace.setObjectName(QStringLiteral("edReplaceWith"));
        const QString fifo = pathOf(QStringLiteral("edReplaceWith.rec"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

        QList<QPair<QString, HistoryFailure>> reports;
        InputHistories histories;
        histories.addField(m_field.get());
        histories.addField(&replace);
        histories.setErrorReport([&](const QString& file, HistoryFailure failure) {
            reports.append({file, failure});
        });
        m_field->addItem(QStringLiteral("kept"));
        histories.loadHistories();
        QCOMPARE(reports.size(), 2);
        QCOMPARE(reports[0].first, path);
        QCOMPARE(reports[0].second, HistoryFailure::Read);
        QCOMPARE(reports[1].first, fifo);
        QCOMPARE(items(*m_field), QStringList{QStringLiteral("kept")});

        reports.clear();
        QVERIFY(!histories.saveHistories());
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0].first, path);
        QCOMPARE(reports[0].second, HistoryFailure::Write);
        QVERIFY(QFileInfo(path).isDir());
    }
};

QTEST_MAIN(InputHistoryTest)
#include "InputHistoryTest.moc"

#include "ui/InputHistory.h"

#include "support/TestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

namespace {

QStringList Items(const QComboBox& field) {
    QStringList items;
    for (int i = 0; i < field.count(); ++i)
        items << field.itemText(i);
    return items;
}

} // namespace

class InputHistoryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<QComboBox> field;

    QString PathOf(const QString& name) const { return home->filePath(name); }

private slots:
    void init() {
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(home->isValid());
        qputenv("MORWICK_HOME", home->path().toUtf8());
        field = std::make_unique<QComboBox>();
        field->setObjectName(QStringLiteral("edSearchWhat"));
        SetUpHistoryField(field.get());
    }

    void cleanup() {
        field.reset();
        home.reset();
    }

    void anEleventhTextPushesTheOldestOut() {
        for (int i = 1; i <= 11; ++i) {
            field->setEditText(QStringLiteral("text %1").arg(i));
            AddToHistory(field.get());
        }
        QCOMPARE(field->count(), HistoryLimit);
        QCOMPARE(field->itemText(0), QStringLiteral("text 11"));
        QCOMPARE(field->itemText(9), QStringLiteral("text 2"));
        QCOMPARE(field->currentIndex(), 0);
        QCOMPARE(field->currentText(), QStringLiteral("text 11"));
    }

    void aStoredTextInAnyCaseIsSelectedNotMoved() {
        field->addItems(
            {QStringLiteral("first"), QStringLiteral("Mp3 Files"), QStringLiteral("last")});
        field->setCurrentIndex(0);
        field->setEditText(QStringLiteral("mP3 fILES"));
        AddToHistory(field.get());
        QCOMPARE(Items(*field), (QStringList{QStringLiteral("first"), QStringLiteral("Mp3 Files"),
                                             QStringLiteral("last")}));
        QCOMPARE(field->currentIndex(), 1);
        QCOMPARE(field->currentText(), QStringLiteral("Mp3 Files"));

        // The entry already selected: the field still takes the stored letters.
        field->setEditText(QStringLiteral("MP3 FILES"));
        AddToHistory(field.get());
        QCOMPARE(field->currentText(), QStringLiteral("Mp3 Files"));
        QCOMPARE(field->count(), 3);
    }

    void onlyAsciiLettersFoldInTheMatch() {
        field->addItem(QStringLiteral("\u00E9t\u00E9"));
        field->setEditText(QStringLiteral("\u00C9T\u00C9"));
        AddToHistory(field.get());
        QCOMPARE(field->count(), 2);
        QCOMPARE(field->itemText(0), QStringLiteral("\u00C9T\u00C9"));
    }

    void anEmptyTextAddsNothing() {
        field->addItem(QStringLiteral("kept"));
        field->setEditText(QString());
        AddToHistory(field.get());
        QCOMPARE(Items(*field), QStringList{QStringLiteral("kept")});
    }

    void aFileOfFifteenLinesLoadsFifteenAndStaysAtFifteen() {
        QByteArray bytes;
        for (int i = 1; i <= 15; ++i)
            bytes += "line " + QByteArray::number(i) + "\r\n";
        WriteAll(PathOf(QStringLiteral("edSearchWhat.rec")), bytes);
        TInputHistories histories;
        histories.AddField(field.get());
        histories.LoadHistories();
        QCOMPARE(field->count(), 15);
        QCOMPARE(field->currentText(), QStringLiteral("line 1"));
        field->setEditText(QStringLiteral("new"));
        AddToHistory(field.get());
        QCOMPARE(field->count(), 15);
        QCOMPARE(field->itemText(0), QStringLiteral("new"));
        QCOMPARE(field->itemText(14), QStringLiteral("line 14"));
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
        const QString path = PathOf(QStringLiteral("edSearchWhat.rec"));
        WriteAll(path, contents);
        field->addItem(QStringLiteral("stale"));
        QCOMPARE(LoadHistory(field.get(), path), THistoryLoad::Loaded);
        QCOMPARE(Items(*field), entries);
        QCOMPARE(field->currentText(), entries.isEmpty() ? QString() : entries.first());
    }

    void aMissingFileLeavesTheFieldAsItIs() {
        field->addItem(QStringLiteral("kept"));
        bool reported = false;
        TInputHistories histories;
        histories.AddField(field.get());
        histories.SetErrorReport([&](const QString&, THistoryFailure) { reported = true; });
        histories.LoadHistories();
        QCOMPARE(Items(*field), QStringList{QStringLiteral("kept")});
        QVERIFY(!reported);
    }

    void savesWithCrLfAndEntriesWithBreaksBecomeSeveral() {
        field->addItems({QStringLiteral("one\r\ntwo"), QString(), QStringLiteral("three")});
        TInputHistories histories;
        histories.AddField(field.get());
        QVERIFY(histories.SaveHistories());
        const QString path = PathOf(QStringLiteral("edSearchWhat.rec"));
        QCOMPARE(ReadAll(path), QByteArray("one\r\ntwo\r\n\r\nthree\r\n"));

        QComboBox next;
        next.setObjectName(QStringLiteral("edSearchWhat"));
        QCOMPARE(LoadHistory(&next, path), THistoryLoad::Loaded);
        QCOMPARE(Items(next), (QStringList{"one", "two", "", "three"}));
    }

    void anEmptyHistoryIsAnEmptyFile() {
        const QString path = PathOf(QStringLiteral("edSearchWhat.rec"));
        WriteAll(path, "old\r\n");
        QVERIFY(SaveHistory(field.get(), path));
        QCOMPARE(ReadAll(path), QByteArray());
    }

    void theHistoriesGoToTheirFilesInOrder() {
        QComboBox replace;
        replace.setObjectName(QStringLiteral("edReplaceWith"));
        QComboBox insert;
        insert.setObjectName(QStringLiteral("edTextToInsert"));
        field->addItem(QStringLiteral("s"));
        replace.addItem(QStringLiteral("r"));
        insert.addItem(QStringLiteral("i"));
        TInputHistories histories;
        for (QComboBox* f : {field.get(), &replace, &insert})
            histories.AddField(f);
        QVERIFY(histories.SaveHistories());
        QCOMPARE(ReadAll(PathOf(QStringLiteral("edSearchWhat.rec"))), QByteArray("s\r\n"));
        QCOMPARE(ReadAll(PathOf(QStringLiteral("edReplaceWith.rec"))), QByteArray("r\r\n"));
        QCOMPARE(ReadAll(PathOf(QStringLiteral("edTextToInsert.rec"))), QByteArray("i\r\n"));
        QCOMPARE(QDir(home->path()).entryList(QDir::Files).size(), 3);
    }

    void theProgramFolderIsMadeOnSave() {
        const QString nested = home->filePath(QStringLiteral("not/yet"));
        qputenv("MORWICK_HOME", nested.toUtf8());
        field->addItem(QStringLiteral("x"));
        TInputHistories histories;
        histories.AddField(field.get());
        QVERIFY(histories.SaveHistories());
        QCOMPARE(ReadAll(nested + QStringLiteral("/edSearchWhat.rec")), QByteArray("x\r\n"));
    }

    void aFileThatCannotBeReadOrWrittenIsReportedByName() {
        // A folder, or a FIFO, where the file should be: neither is read, blocks or is replaced.
        const QString path = PathOf(QStringLiteral("edSearchWhat.rec"));
        QVERIFY(QDir(home->path()).mkdir(QStringLiteral("edSearchWhat.rec")));
        QComboBox replace;
        replace.setObjectName(QStringLiteral("edReplaceWith"));
        const QString fifo = PathOf(QStringLiteral("edReplaceWith.rec"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

        QList<QPair<QString, THistoryFailure>> reports;
        TInputHistories histories;
        histories.AddField(field.get());
        histories.AddField(&replace);
        histories.SetErrorReport([&](const QString& file, THistoryFailure failure) {
            reports.append({file, failure});
        });
        field->addItem(QStringLiteral("kept"));
        histories.LoadHistories();
        QCOMPARE(reports.size(), 2);
        QCOMPARE(reports[0].first, path);
        QCOMPARE(reports[0].second, THistoryFailure::Read);
        QCOMPARE(reports[1].first, fifo);
        QCOMPARE(Items(*field), QStringList{QStringLiteral("kept")});

        reports.clear();
        QVERIFY(!histories.SaveHistories());
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0].first, path);
        QCOMPARE(reports[0].second, THistoryFailure::Write);
        QVERIFY(QFileInfo(path).isDir());
    }
};

QTEST_MAIN(InputHistoryTest)
#include "InputHistoryTest.moc"

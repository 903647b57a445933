#include "ui/Settings.h"

#include "support/TestFiles.h"
#include "ui/ChangeCasePanel.h"
#include "ui/InsertDeletePanel.h"
#include "ui/SearchReplacePanel.h"

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

namespace {

// Every value away from its start value.
TOptions Changed() {
    TOptions options = DefaultOptions();
    options.BrowseForFolderDialog = U"/music/Folder with spaces/";
    options.OpenDialog = U"/home/someone/\u00E9t\u00E9";
    options.MatchCase = true;
    options.ParamsSR = true;
    options.Wildcards = true;
    options.SelOnlyCase = true;
    options.Border1 = true;
    options.ParamsID = true;
    options.CaseButton = 7;
    options.Columns = {11, 22, 33, 44};
    options.WindowState = 0;
    options.Bounds = TWindowBounds{700, 540, 12, 34};
    return options;
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    QString Path() const { return home->filePath(QStringLiteral("Options.ini")); }

private slots:
    void init() {
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(home->isValid());
        qputenv("MORWICK_HOME", home->path().toUtf8());
    }

    void cleanup() { home.reset(); }

    void aRoundTripGivesBackEveryValue() {
        const TOptions saved = Changed();
        QVERIFY(SaveOptions(OptionsFileName, saved));
        TOptions loaded = DefaultOptions();
        QCOMPARE(LoadOptions(OptionsFileName, loaded), TLoadOptionsResult::Loaded);
        QVERIFY(loaded == saved);
    }

    void aNewFileHoldsTheKeysInTheOrderOfReading() {
        QVERIFY(SaveOptions(OptionsFileName, Changed()));
        const QString text = QString::fromUtf8(ReadAll(Path()));
        QStringList names;
        for (const auto& match : QRegularExpression(QStringLiteral("^(\\[\\w+\\]|\\w+)"),
                                                    QRegularExpression::MultilineOption)
                                     .globalMatch(text))
            names << match.captured(1);
        const QStringList expected = {"[Dialogs]",   "BrowseForFolderDialog",
                                      "OpenDialog",  "[CheckBoxes]",
                                      "MatchCase",   "WholeWords",
                                      "ParamsSR",    "Variables",
                                      "Wildcards",   "SelOnlySR",
                                      "SelOnlyCase", "SelOnlyID",
                                      "Border1",     "Border2",
                                      "ParamsID",    "[RadioBoxes]",
                                      "Case1",       "Case2",
                                      "Case3",       "Case4",
                                      "Case5",       "Case6",
                                      "Case7",       "Case8",
                                      "[Columns]",   "Column0",
                                      "Column1",     "Column2",
                                      "Column3",     "[Window]",
                                      "WindowState", "Width",
                                      "Height",      "Left",
                                      "Top"};
        QCOMPARE(names, expected);
        QVERIFY(text.contains(QStringLiteral("Case7=1\n")));
        QVERIFY(text.contains(QStringLiteral("Case6=0\n")));
        QVERIFY(text.contains(QStringLiteral("MatchCase=1\n")));
        QVERIFY(text.contains(QStringLiteral("WholeWords=0\n")));
    }

    void aMissingFileReadsNothing() {
        TOptions options = Changed();
        QCOMPARE(LoadOptions(OptionsFileName, options), TLoadOptionsResult::Missing);
        QVERIFY(options == Changed());
        const TOptions first = DefaultOptions();
        QCOMPARE(first.Columns, (std::array<int, 4>{160, 100, 200, 100}));
        QCOMPARE(first.CaseButton, 0);
        QVERIFY(!first.Bounds);
        QVERIFY(!first.BrowseForFolderDialog.empty());
    }

    void missingKeysReadAsFalseZeroOrEmpty() {
        WriteAll(Path(), "[Window]\r\nWindowState=0\r\n");
        TOptions options = Changed();
        QCOMPARE(LoadOptions(OptionsFileName, options), TLoadOptionsResult::Loaded);
        QVERIFY(options.BrowseForFolderDialog.empty());
        QVERIFY(options.OpenDialog.empty());
        QVERIFY(!options.MatchCase && !options.ParamsSR && !options.Wildcards && !options.ParamsID);
        QCOMPARE(options.Columns, (std::array<int, 4>{0, 0, 0, 0}));
        QVERIFY(options.Bounds == (TWindowBounds{0, 0, 0, 0}));
        // No true case flag: the button chosen before stays.
        QCOMPARE(options.CaseButton, 7);
    }

    void valuesAreReadAsWholeNumbers_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("number");
        QTest::newRow("plain") << QByteArray("250") << 250;
        QTest::newRow("negative") << QByteArray("-8") << -8;
        QTest::newRow("plus") << QByteArray("+8") << 8;
        QTest::newRow("blanks") << QByteArray("  42  ") << 42;
        QTest::newRow("trailing letters") << QByteArray("12px") << 0;
        QTest::newRow("word") << QByteArray("wide") << 0;
        QTest::newRow("empty") << QByteArray("") << 0;
        QTest::newRow("too large") << QByteArray("99999999999") << 0;
    }

    void valuesAreReadAsWholeNumbers() {
        QFETCH(QByteArray, value);
        QFETCH(int, number);
        WriteAll(Path(),
                 "[Columns]\nColumn2=" + value + "\n[CheckBoxes]\nMatchCase=" + value + "\n");
        TOptions options = DefaultOptions();
        QCOMPARE(LoadOptions(OptionsFileName, options), TLoadOptionsResult::Loaded);
        QCOMPARE(options.Columns[2], number);
        QCOMPARE(options.MatchCase, number != 0);
    }

    void theLastTrueCaseFlagWins() {
        WriteAll(Path(), "[radioboxes]\ncase3=1\nCASE6=1\nCase7=0\n");
        TOptions options = DefaultOptions();
        QCOMPARE(LoadOptions(OptionsFileName, options), TLoadOptionsResult::Loaded);
        QCOMPARE(options.CaseButton, 6);
    }

    void boundsAreWrittenOnlyInTheNormalState() {
        QVERIFY(SaveOptions(OptionsFileName, Changed()));
        TOptions maximised = Changed();
        maximised.WindowState = 2;
        maximised.Bounds = TWindowBounds{1, 2, 3, 4};
        QVERIFY(SaveOptions(OptionsFileName, maximised));
        const QByteArray text = ReadAll(Path());
        QVERIFY(text.contains("WindowState=2\n"));
        QVERIFY(text.contains("Width=700\n"));
        QVERIFY(text.contains("Top=34\n"));

        // Maximised: the bounds in the file are not read.
        TOptions loaded = DefaultOptions();
        QCOMPARE(LoadOptions(OptionsFileName, loaded), TLoadOptionsResult::Loaded);
        QCOMPARE(loaded.WindowState, 2);
        QVERIFY(!loaded.Bounds);

        // Normal again: the stored bounds come back.
        maximised.WindowState = 0;
        maximised.Bounds.reset();
        QVERIFY(SaveOptions(OptionsFileName, maximised));
        QCOMPARE(LoadOptions(OptionsFileName, loaded), TLoadOptionsResult::Loaded);
        QVERIFY(loaded.Bounds == (TWindowBounds{700, 540, 12, 34}));
    }

    void otherKeysAndSectionsAreKept() {
        WriteAll(Path(), "; written by hand\r\n[Mine]\r\nKey=Value\r\n\r\n[Columns]\r\n"
                         "Extra=1\r\ncolumn0=5\r\n");
        QVERIFY(SaveOptions(OptionsFileName, Changed()));
        const QByteArray text = ReadAll(Path());
        QVERIFY(text.startsWith("; written by hand\r\n[Mine]\r\nKey=Value\r\n\r\n[Columns]\r\n"
                                "Extra=1\r\ncolumn0=11\r\nColumn1=22\r\n"));
        QVERIFY(!text.contains("\n\n")); // the file's own CR LF for every new line
    }

    void aFolderWithALineBreakIsStoredEmpty() {
        TOptions options = Changed();
        options.OpenDialog = U"/tmp/two\nlines";
        QVERIFY(SaveOptions(OptionsFileName, options));
        TOptions loaded = DefaultOptions();
        QCOMPARE(LoadOptions(OptionsFileName, loaded), TLoadOptionsResult::Loaded);
        QVERIFY(loaded.OpenDialog.empty());
        QVERIFY(loaded.Columns == options.Columns);
        QVERIFY(!ReadAll(Path()).contains("lines"));
    }

    void aFileInTheWayIsNeitherReadNorReplaced() {
        QVERIFY(QDir(home->path()).mkdir(QStringLiteral("Options.ini")));
        TOptions options = Changed();
        QCOMPARE(LoadOptions(OptionsFileName, options), TLoadOptionsResult::Missing);
        QVERIFY(!SaveOptions(OptionsFileName, options));
        QVERIFY(QFileInfo(Path()).isDir());

        // A FIFO: never read (it would block), never replaced.
        const QString fifo = home->filePath(QStringLiteral("Fifo.ini"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(LoadOptions("Fifo.ini", options), TLoadOptionsResult::Unreadable);
        QVERIFY(options == Changed());
        QVERIFY(!SaveOptions("Fifo.ini", options));
        QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());

        // A program folder that cannot be made.
        WriteAll(home->filePath(QStringLiteral("plain file")), "x");
        qputenv("MORWICK_HOME", home->filePath(QStringLiteral("plain file/sub")).toUtf8());
        QVERIFY(!SaveOptions(OptionsFileName, options));
    }

    void theOpenDialogFolderToStore_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stored");
        QTest::newRow("start folder kept") << "/music"
                                           << "/other/a.mp3"
                                           << "/music";
        QTest::newRow("folder of the first file") << ""
                                                  << "/music/rock/a.mp3"
                                                  << "/music/rock";
        QTest::newRow("in the root") << ""
                                     << "/a.mp3"
                                     << "/";
        QTest::newRow("none chosen") << ""
                                     << ""
                                     << "";
    }

    void theOpenDialogFolderToStore() {
        QFETCH(QString, start);
        QFETCH(QString, chosen);
        QFETCH(QString, stored);
        QCOMPARE(QString::fromStdU32String(
                     OpenDialogFolderToStore(start.toStdU32String(), chosen.toStdU32String())),
                 stored);
    }

    void thePanelsTakeAndGiveTheirOptions() {
        TSearchReplacePanel sr;
        TInsertDeletePanel id;
        TChangeCasePanel cc;
        TOptions options = Changed();
        options.Variables = true;
        options.Wildcards = false;
        options.Border2 = true;
        options.SelOnlySR = true;
        options.SelOnlyID = true;
        sr.ApplyOptions(options);
        id.ApplyOptions(options);
        cc.ApplyOptions(options);
        // The variables box keeps its tick but is off without wildcards.
        QVERIFY(sr.chVariables->isChecked());
        QVERIFY(!sr.chVariables->isEnabled());
        QVERIFY(cc.rbCase[6]->isChecked());
        QCOMPARE(cc.SelectedCaseMode(), 6);

        TOptions stored = DefaultOptions();
        sr.StoreOptions(stored);
        id.StoreOptions(stored);
        cc.StoreOptions(stored);
        stored.BrowseForFolderDialog = options.BrowseForFolderDialog;
        stored.OpenDialog = options.OpenDialog;
        stored.Columns = options.Columns;
        stored.Bounds = options.Bounds;
        QVERIFY(stored == options);

        options.Wildcards = true;
        sr.ApplyOptions(options);
        QVERIFY(sr.chVariables->isEnabled());
    }
};

QTEST_MAIN(SettingsTest)
#include "SettingsTest.moc"
